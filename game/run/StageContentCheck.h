#pragma once

#include <filesystem>

namespace Fernhollow::Audio {
class AudioDatabase;
}

namespace Fernhollow {

class StagesDatabase;
class StageData;

// What a stage needs from the rest of the content, checked once when the
// content loads so a broken stage stops the game at start rather than in a
// run: its field data exists, its music is a known sound, and its timeline
// spawns enemies, never runs two boss fights at once and never has two
// clips of one camera or boss track in force together.
class StageContentCheck {
public:
    // Throws Engine::Core::LoadError naming the stage file and the field.
    static void Check(const StagesDatabase& stages, const std::filesystem::path& contentRoot,
                      const Audio::AudioDatabase* audio);
    static void CheckTimeline(const StageData& stage);
};

} // namespace Fernhollow
