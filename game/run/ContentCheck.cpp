#include "game/run/ContentCheck.h"

#include "engine/particles/ParticleSystemSettings.h"
#include "game/abilities/AbilityTemplates.h"
#include "game/common/StagesDatabase.h"
#include "game/gameplay/drops/DropTemplates.h"
#include "game/gameplay/drops/ExperienceData.h"
#include "game/gameplay/drops/ExperienceTemplates.h"
#include "game/gameplay/enemies/EnemiesFactory.h"
#include "game/gameplay/field/FieldTemplates.h"
#include "game/gameplay/player/CharactersDatabase.h"
#include "game/input/InputAsset.h"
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
    Gameplay::CharactersDatabase::Load(root / "characters" / "characters.json", root);
    Engine::Particles::ParticleSystemSettings::Shared((root / "characters" / "revive_particles.json").string());
    Enemy::EnemiesFactory::LoadContent(root);
    Field::FieldTemplates::RegisterAll(root);
    Drops::ExperienceData::Load(root / Drops::ExperienceTemplates::CURVE_FILE);
    Drops::DropTemplates::RegisterAll(root);
    Abilities::AbilityTemplates::Database(contentDir);
}

} // namespace Fernhollow
