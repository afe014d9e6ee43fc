// Feeds arbitrary text to the game's content readers; the first byte picks which one: stages,
// enemies, drops, dissolve, experience, field, characters, abilities, upgrades, currencies,
// presets, or a stage timeline read with the game's own clip kinds (waves, bosses, camera).
// Readers that only take files get the text as a file in a scratch copy of the shipped content,
// so what it refers to (timelines, animators, particles) is there. A refused
// input is the reader's documented load error; anything else escaping, a sanitizer report, a
// hang or running out of memory is a finding.

#include "FuzzTrace.h"
#include "ScratchFolder.h"

#include "engine/core/LoadError.h"
#include "engine/core/Log.h"
#include "engine/render/RenderError.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/abilities/AbilitiesDatabase.h"
#include "game/common/PresetData.h"
#include "game/common/StageData.h"
#include "game/gameplay/drops/DropDatabase.h"
#include "game/gameplay/drops/ExperienceData.h"
#include "game/gameplay/enemies/DissolveSettings.h"
#include "game/gameplay/enemies/EnemiesDatabase.h"
#include "game/gameplay/field/StageFieldData.h"
#include "game/gameplay/player/CharactersDatabase.h"
#include "game/meta/currencies/CurrenciesDatabase.h"
#include "game/meta/upgrades/UpgradeData.h"
#include "game/run/StageTimelineKinds.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace {
std::unique_ptr<FuzzSupport::ScratchFolder> folder;

std::filesystem::path Put(const std::string& relative, std::string_view text)
{
    folder->Write(relative, text);
    return folder->Path() / relative;
}

void Read(std::uint8_t which, std::string_view text)
{
    using namespace Fernhollow;
    const std::string origin = "fuzz.json";
    switch (which % 12) {
    case 0:
        StageData::Load(Put("stages/fuzz.json", text));
        break;
    case 1:
        Enemy::EnemiesDatabase::Parse(text, origin);
        break;
    case 2:
        Drops::DropDatabase::Parse(text, origin);
        break;
    case 3:
        Enemy::DissolveSettings::Parse(text, origin);
        break;
    case 4:
        Drops::ExperienceData::Parse(text, origin);
        break;
    case 5:
        Field::StageFieldData::Parse(text, origin);
        break;
    case 6:
        Gameplay::CharactersDatabase::Load(Put("characters/fuzz.json", text), folder->Path());
        break;
    case 7:
        Abilities::AbilitiesDatabase::ParseAbility(text, origin);
        break;
    case 8:
        Upgrades::UpgradeData::Load(Put("upgrades/fuzz.json", text));
        break;
    case 9:
        Currencies::CurrenciesDatabase::Load(Put("ui/menu/currencies.json", text));
        break;
    case 10:
        PresetData::Parse(text, origin);
        break;
    case 11:
        Engine::Timeline::TimelineAsset::Parse(text, origin);
        break;
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Engine::Core::Log::SetSink([](Engine::Core::LogLevel, std::string_view) {});
    folder = std::make_unique<FuzzSupport::ScratchFolder>("fernhollow-fuzz-content");
    std::filesystem::copy(FERNHOLLOW_CONTENT_DIR, folder->Path(), std::filesystem::copy_options::recursive);
    Fernhollow::Timeline::StageTimelineKinds::Register();
    std::atexit([] { folder.reset(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        Read(data[0], text);
        FuzzSupport::FuzzTrace::Accepted();
    } catch (const Engine::Core::LoadError& e) {
        FuzzSupport::FuzzTrace::Rejected(e);
    } catch (const Engine::Render::RenderError& e) {
        FuzzSupport::FuzzTrace::Rejected(e);
    }
    return 0;
}
