/*
 * Turns the program's arguments into a CommandLine and supplies the help text. Parse walks the
 * arguments once from left to right; ParseCount and ParseSize read numbers strictly, and a bad
 * value stops the walk with a message for the user. Errors travel as the returned string, so an
 * empty optional means success. Options are only recorded and checked for form here: whether a
 * stage exists or a folder can be used is found out later by GameApp.
 */
#include "app/CommandLine.h"

#include "game/localization/Language.h"

#include <charconv>

namespace Fernhollow::App {

namespace {

// Reads a whole decimal number of zero or more and gives nullopt for anything else. from_chars
// skips no spaces and takes no plus sign, reports an empty or too large text through ec, and stops
// at the first character it can't use, so the ptr check turns down "12a", where it stops after 12.
// "-5" parses and falls to the sign check.
std::optional<long> ParseCount(const std::string& text)
{
    long value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < 0) {
        return std::nullopt;
    }
    return value;
}

// "1920x1080": both sides from 1 to 8192 pixels.
std::optional<std::pair<int, int>> ParseSize(const std::string& text)
{
    const std::size_t x = text.find('x');
    if (x == std::string::npos) {
        return std::nullopt;
    }
    // For "1920x1080" x is 4, so the sides are "1920" and "1080". A missing side becomes an empty
    // text and a second x stays in the right-hand part; ParseCount refuses both.
    const auto w = ParseCount(text.substr(0, x));
    const auto h = ParseCount(text.substr(x + 1));
    // The range is checked while the sides are still long, so the casts to int below can't lose
    // anything.
    if (!w || !h || *w < 1 || *h < 1 || *w > 8192 || *h > 8192) {
        return std::nullopt;
    }
    return std::pair<int, int>{static_cast<int>(*w), static_cast<int>(*h)};
}

} // namespace

std::optional<std::string> CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the argument after the option as its value and moves i on, so the loop doesn't
        // read it again as an option. At the end of the list it leaves i alone and gives nullopt,
        // which each caller turns into its own message.
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                return std::nullopt;
            }
            (void)what;
            return args[++i];
        };
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--mute") {
            out.mute = true;
        } else if (arg == "--continue") {
            out.continueRun = true;
        } else if (arg == "--autoplay") {
            out.autoplay = true;
        } else if (arg == "--invincible") {
            out.invincible = true;
        } else if (arg == "--stage") {
            auto text = value("a stage number");
            auto number = text ? ParseCount(*text) : std::nullopt;
            if (!number) {
                return "--stage needs a stage number (0 is the first stage)";
            }
            out.stage = static_cast<int>(*number);
        } else if (arg == "--seed") {
            auto text = value("a seed");
            auto number = text ? ParseCount(*text) : std::nullopt;
            // The limit comes before the cast: 4294967296 would otherwise wrap to seed 0.
            if (!number || *number > 0xFFFFFFFFL) {
                return "--seed needs a whole number from 0 to 4294967295";
            }
            out.seed = static_cast<std::uint32_t>(*number);
        } else if (arg == "--size") {
            auto text = value("a size");
            auto size = text ? ParseSize(*text) : std::nullopt;
            if (!size) {
                return "--size needs WIDTHxHEIGHT in pixels, e.g. 1920x1080";
            }
            out.size = *size;
        } else if (arg == "--language") {
            auto text = value("a language");
            // The code is only tested here and kept as text; GameApp::StartUp turns it into a
            // language again.
            if (!text || !Localization::LanguageFromCode(*text)) {
                return "--language needs a language code: zh or en";
            }
            out.language = *text;
        } else if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--frames") {
            auto text = value("a frame count");
            auto count = text ? ParseCount(*text) : std::nullopt;
            if (!count) {
                return "--frames needs a whole number of frames";
            }
            out.frames = *count;
        } else if (arg == "--data-dir") {
            auto text = value("a folder");
            if (!text || text->empty()) {
                return "--data-dir needs a folder";
            }
            out.dataDir = *text;
        } else if (arg == "--content-dir") {
            auto text = value("a folder");
            if (!text || text->empty()) {
                return "--content-dir needs a folder";
            }
            out.contentDir = *text;
        } else if (arg == "--screenshot") {
            auto text = value("a file");
            if (!text || text->empty()) {
                return "--screenshot needs a file name";
            }
            out.screenshot = *text;
        } else if (arg == "--summary-json") {
            auto text = value("a file");
            if (!text || text->empty()) {
                return "--summary-json needs a file name";
            }
            out.summaryJson = *text;
        } else if (arg == "--preset") {
            auto text = value("a file");
            if (!text || text->empty()) {
                return "--preset needs a preset file";
            }
            out.preset = *text;
        } else {
            return "unknown option " + arg;
        }
    }
    // Checked after the loop so that --preset may come before --stage. The optional is tested for
    // presence, not value, so --stage 0 counts as given.
    if (out.preset && !out.stage) {
        return "--preset starts a run: give the stage with --stage N";
    }
    return std::nullopt;
}

const char* CommandLine::Usage()
{
    return "usage: fernhollow [options]\n"
           "  --headless          run without a window (same game loop, fixed 1/60 s frames)\n"
           "  --frames N          quit after N frames\n"
           "  --data-dir DIR      keep saves and settings in DIR instead of the user data folder\n"
           "  --content-dir DIR   read the game's content from DIR (content authors, tests)\n"
           "  --screenshot FILE   save the last frame as a PNG (with --frames)\n"
           "  --stage N           start a new run of stage N (0 is the first) right away; the save's\n"
           "                      unlocked stages stay as they are\n"
           "  --size WxH          frame size in pixels (default 960x540)\n"
           "  --seed N            seed the run's random numbers (the same seed plays the same run)\n"
           "  --continue          continue the run that was cut short last time\n"
           "  --autoplay          a bot plays: it steers, collects gems and picks cards\n"
           "  --invincible        the player takes no damage (for tests and measurements)\n"
           "  --preset FILE       start the run of --stage from a preset: start time, level, abilities\n"
           "  --summary-json FILE write what the run came to as JSON when it ends\n"
           "  --language CODE     show the texts in this language (zh, en) this time; the saved choice stays\n"
           "  --mute              no sound\n"
           "  --help              this text\n";
}

} // namespace Fernhollow::App
