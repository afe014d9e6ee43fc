#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Fernhollow::App {

// What the player or a script asked for on the command line.
struct CommandLine {
    bool headless = false;
    bool mute = false;
    std::optional<long> frames;
    std::optional<std::string> dataDir;
    std::optional<std::string> contentDir;
    std::optional<std::string> screenshot;
    std::optional<int> stage;
    // Seeds the game's random numbers; without it every run draws the same ones.
    std::optional<std::uint32_t> seed;
    // Window or offscreen frame size in pixels; 960 x 540 without it.
    std::optional<std::pair<int, int>> size;
    bool continueRun = false;
    bool autoplay = false;
    std::optional<std::string> preset;
    std::optional<std::string> summaryJson;
    bool invincible = false;
    // A language code ("zh", "en") shown for this start only; the saved choice stays.
    std::optional<std::string> language;
    bool help = false;

    // Fills the options or returns an error message for the first bad argument.
    static std::optional<std::string> Parse(const std::vector<std::string>& args, CommandLine& out);
    static const char* Usage();
};

} // namespace Fernhollow::App
