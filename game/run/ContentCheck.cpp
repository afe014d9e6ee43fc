/*
 * Runs the content loaders one after another so that a broken file shows up at start rather than
 * in a run. Nothing is caught here, so the first loader that throws ends the pass and the later
 * files are not read. Most results are dropped at once; the databases whose entries carry names
 * are kept until the end, where they are checked against the language tables together.
 */
#include "game/run/ContentCheck.h"

#include "engine/particles/ParticleSystemSettings.h"
#include "game/abilities/AbilityTemplates.h"
#include "game/bossfight/BossfightData.h"
#include "game/common/StagesDatabase.h"
#include "game/gameplay/drops/DropTemplates.h"
#include "game/gameplay/drops/ExperienceData.h"
#include "game/gameplay/drops/ExperienceTemplates.h"
#include "game/gameplay/enemies/EnemiesFactory.h"
#include "game/gameplay/field/FieldTemplates.h"
#include "game/gameplay/player/CharactersDatabase.h"
#include "game/input/InputAsset.h"
#include "game/localization/ContentNames.h"
#include "game/localization/StringTables.h"
#include "game/meta/upgrades/UpgradesDatabase.h"
#include "game/run/GameSceneBuilder.h"
#include "game/run/ProjectSettings.h"
#include "game/ui/menu/MainMenuBuilder.h"

#include <filesystem>

namespace Fernhollow {

void ContentCheck::LoadAll(const std::string& contentDir)
{
    const std::filesystem::path root(contentDir);
    ProjectSettings::Load((root / "project_settings.json").string());
    Input::InputAsset::LoadFromFile(root / Input::InputAsset::ASSET_FILE);
    Menu::MainMenuBuilder::Currencies(contentDir);
    // Stage data and their timelines (waves, bosses, camera clips).
    GameSceneBuilder::Stages(contentDir);
    // What a game scene build reads.
    const Gameplay::CharactersDatabase characters =
        Gameplay::CharactersDatabase::Load(root / "characters" / "characters.json", root);
    Engine::Particles::ParticleSystemSettings::Shared((root / "characters" / "revive_particles.json").string());
    // The returned content is not kept here; GameSceneBuilder::AddServices loads its own copy on
    // the first build for a content directory and holds on to that.
    Enemy::EnemiesFactory::LoadContent(root);
    Field::FieldTemplates::RegisterAll(root);
    Drops::ExperienceData::Load(root / Drops::ExperienceTemplates::CURVE_FILE);
    Drops::DropTemplates::RegisterAll(root);
    const auto abilities = Abilities::AbilityTemplates::Database(contentDir);
    // Every language holds every text, and every other language than the
    // default names every piece of content.
    const auto strings = Localization::StringTables::Load(contentDir);
    const auto upgrades = Upgrades::UpgradesDatabase::Load(root / Upgrades::UpgradesDatabase::DATABASE_FILE);
    const auto bosses = GameSceneBuilder::Bosses(contentDir);
    // The check takes plain pointers, so their owners have to live through the call. The locals
    // above own four of the databases; the stages come from the cache that the earlier Stages call
    // filled, so their file is not read again.
    Localization::ContentNames::Check(
        *strings,
        {abilities.get(), upgrades.get(), &characters, GameSceneBuilder::Stages(contentDir).get(), bosses.get()});
}

} // namespace Fernhollow
