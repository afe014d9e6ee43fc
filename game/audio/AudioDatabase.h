#pragma once

#include "game/audio/SoundContainer.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Fernhollow::Audio {

// Every sound the game plays, by display name, with the clips synthesised
// from their recipes when the database loads.
//
// content/audio/database.json:
//   { "sounds": [ entry, ... ], "music": entry }
//   entry: { "name": text, "cooldown": seconds,
//            "audioClip": { "recipe": path, "volume": [min, max], "pitch": [min, max] } }
// Recipe paths are relative to the database file. Every field is required and
// checked; an unknown field is an error too, so a typo cannot pass silently.
class AudioDatabase {
public:
    AudioDatabase() = default;
    AudioDatabase(std::vector<SoundContainer> sounds, SoundContainer music);

    // Throws Engine::Core::LoadError naming the file and the field.
    static AudioDatabase Load(const std::filesystem::path& file);
    // `origin` names the database in errors; recipes are looked up under `recipeRoot`.
    static AudioDatabase Parse(std::string_view jsonText, const std::string& origin,
                               const std::filesystem::path& recipeRoot);

    std::vector<SoundContainer>& Sounds() { return sounds; }
    const std::vector<SoundContainer>& Sounds() const { return sounds; }
    // Not played by the game's own logic.
    SoundContainer& Music() { return music; }
    const SoundContainer& Music() const { return music; }
    // Number of distinct clips synthesised by the last load.
    std::size_t ClipCount() const { return clipCount; }

    void Init() { music.Init(); }

    static constexpr std::size_t MAX_FILE_BYTES = 1 << 20;
    static constexpr std::size_t MAX_SOUNDS = 1024;
    static constexpr float MAX_COOLDOWN = 60.0f;

private:
    std::vector<SoundContainer> sounds;
    SoundContainer music;
    std::size_t clipCount = 0;
};

} // namespace Fernhollow::Audio
