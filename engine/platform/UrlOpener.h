#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Platform {

// Opens web pages in the system browser. Only http and https addresses are
// opened; anything else (files, scripts, other schemes) is refused and logged.
// The browser is started as a child process with an argument list, never via a
// shell, and the call returns at once.
class UrlOpener {
public:
    // Starts argv[0] with the arguments; true when the process could be started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    static bool IsOpenable(std::string_view url);
    // False when refused or the browser could not be started.
    static bool OpenUrl(std::string_view url);

    // The program handed the address (default "xdg-open").
    static void SetCommand(std::string program);
    static const std::string& Command();
    // Replaces how the program is started (tests); empty restores posix_spawn.
    static void SetLauncher(Launcher launcher);

    // Collects browser launchers that have exited; OpenUrl calls it too.
    static void ReapFinished();
    // Launchers started and not yet collected.
    static std::size_t PendingCount();

    static constexpr std::size_t MAX_URL_LENGTH = 2048;
};

} // namespace Engine::Platform
