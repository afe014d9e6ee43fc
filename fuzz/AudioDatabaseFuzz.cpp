// Feeds arbitrary text to the game's sound database reader. Its recipes are looked up in a
// scratch folder that mirrors the names under content/audio, each a few milliseconds long so the
// reader, not the synthesiser, gets the time; one recipe there is broken on purpose. A database
// that loads must hold only what its checks allow.

#include "FuzzTrace.h"
#include "Invariant.h"
#include "ScratchFolder.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/LoadError.h"
#include "engine/core/Log.h"
#include "engine/platform/ContentCache.h"
#include "game/audio/AudioDatabase.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>

using Engine::Core::LoadError;
using Fernhollow::Audio::AudioDatabase;
using Fernhollow::Audio::SoundContainer;
using FuzzSupport::Invariant;

namespace {
constexpr std::string_view TINY_RECIPE =
    R"({"sampleRate": 8000, "parts": [{"wave": "sine", "frequency": 440, "duration": 0.002}]})";

std::unique_ptr<FuzzSupport::ScratchFolder> recipes;

bool Within(Engine::Core::Vector2 range, float min, float max)
{
    return range.x >= min && range.y <= max && range.x <= range.y;
}

void Check(const SoundContainer& sound)
{
    using Engine::Audio::AudioSource;
    Invariant::Require(!sound.Name().empty());
    Invariant::Require(sound.Cooldown() >= 0.0f && sound.Cooldown() <= AudioDatabase::MAX_COOLDOWN);
    Invariant::Require(sound.ClipData().AudioClip() != nullptr);
    Invariant::Require(Within(sound.ClipData().Volume(), 0.0f, 1.0f));
    Invariant::Require(Within(sound.ClipData().Pitch(), AudioSource::MIN_PITCH, AudioSource::MAX_PITCH));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Engine::Core::Log::SetSink([](Engine::Core::LogLevel, std::string_view) {});
    // Nothing of a fuzz run goes to the user's content cache.
    Engine::Platform::ContentCache::SetFolder({});
    recipes = std::make_unique<FuzzSupport::ScratchFolder>("fernhollow-fuzz-audio");
    const std::filesystem::path content = std::filesystem::path(FERNHOLLOW_CONTENT_DIR) / "audio";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content))
        if (entry.is_regular_file() && entry.path().extension() == ".json" &&
            entry.path().filename() != "database.json")
            recipes->Write(std::filesystem::relative(entry.path(), content), TINY_RECIPE);
    recipes->Write("broken.json", R"({"parts": [{"wave": "sine"}]})");
    std::atexit([] { recipes.reset(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    AudioDatabase database;
    try {
        database = AudioDatabase::Parse(text, "fuzz_database.json", recipes->Path());
    } catch (const Engine::Core::LoadError& e) {
        FuzzSupport::FuzzTrace::Rejected(e);
        return 0;
    }
    FuzzSupport::FuzzTrace::Accepted();
    Invariant::Require(!database.Sounds().empty() && database.Sounds().size() <= AudioDatabase::MAX_SOUNDS);
    Invariant::Require(database.ClipCount() >= 1 && database.ClipCount() <= database.Sounds().size() + 1);
    for (const SoundContainer& sound : database.Sounds())
        Check(sound);
    Check(database.Music());
    database.Init();
    return 0;
}
