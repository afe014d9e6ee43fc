/*
 * Parses the arguments, then prints an error, prints the help or runs the game; a bad command line
 * exits with 2, which keeps it apart from a failed start-up.
 */
#include "app/CommandLine.h"
#include "app/GameApp.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    using Fernhollow::App::CommandLine;
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandLine options;
    if (auto error = CommandLine::Parse(args, options)) {
        std::fprintf(stderr, "fernhollow: %s\n%s", error->c_str(), CommandLine::Usage());
        return 2;
    }
    if (options.help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    Fernhollow::App::GameApp app(options);
    return app.Run();
}
