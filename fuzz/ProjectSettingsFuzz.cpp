// Feeds arbitrary text to the project settings reader. A broken document is a LoadError;
// an accepted one names three scenes, none of them empty.

#include "FuzzTrace.h"
#include "Invariant.h"

#include "engine/core/JsonReader.h"
#include "engine/core/LoadError.h"
#include "engine/core/Log.h"
#include "game/run/ProjectSettings.h"

#include <cstdint>
#include <string_view>

using FuzzSupport::Invariant;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Engine::Core::Log::SetSink([](Engine::Core::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto settings =
            Fernhollow::ProjectSettings::Parse(Engine::Core::JsonReader::ParseText(text, "fuzz.json"), "fuzz.json");
        FuzzSupport::FuzzTrace::Accepted();
        Invariant::Require(!settings.MainMenuSceneName().empty());
        Invariant::Require(!settings.GameSceneName().empty());
        Invariant::Require(!settings.LoadingSceneName().empty());
    } catch (const Engine::Core::LoadError& e) {
        FuzzSupport::FuzzTrace::Rejected(e);
    }
    return 0;
}
