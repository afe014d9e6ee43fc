#pragma once

#include "game/abilities/AbilityType.h"
#include "game/bossfight/BossType.h"
#include "game/meta/UpgradeType.h"

#include <string>

namespace Fernhollow {
class StageData;
class StagesDatabase;
} // namespace Fernhollow
namespace Fernhollow::Abilities {
class AbilityData;
class AbilitiesDatabase;
} // namespace Fernhollow::Abilities
namespace Fernhollow::Upgrades {
class UpgradeData;
class UpgradesDatabase;
} // namespace Fernhollow::Upgrades
namespace Fernhollow::Gameplay {
class CharacterData;
class CharactersDatabase;
} // namespace Fernhollow::Gameplay
namespace Fernhollow::Bossfight {
class BossfightDatabase;
}

namespace Fernhollow::Localization {

class StringTables;

// Names and descriptions of content in the chosen language, keyed by content
// id: "ability.Fireball.title", "upgrade.Armor.description",
// "character.Character Fern.name", "stage.forest.name", "boss.Crab.name".
// The default language shows what is authored with the content.
class ContentNames {
public:
    static std::string AbilityKey(Abilities::AbilityType type, const char* field);
    static std::string UpgradeKey(Upgrades::UpgradeType type, const char* field);
    static std::string CharacterKey(const Gameplay::CharacterData& character);
    // By the stage file's name ("forest").
    static std::string StageKey(const StageData& stage);
    static std::string BossKey(Bossfight::BossType type);

    static std::string AbilityTitle(const Abilities::AbilityData& ability);
    static std::string AbilityDescription(const Abilities::AbilityData& ability);
    static std::string UpgradeTitle(const Upgrades::UpgradeData& upgrade);
    static std::string UpgradeDescription(const Upgrades::UpgradeData& upgrade);
    static std::string CharacterName(const Gameplay::CharacterData& character);
    static std::string StageName(const StageData& stage);
    static std::string BossName(Bossfight::BossType type, const std::string& authored);

    struct Content {
        const Abilities::AbilitiesDatabase* abilities = nullptr;
        const Upgrades::UpgradesDatabase* upgrades = nullptr;
        const Gameplay::CharactersDatabase* characters = nullptr;
        const StagesDatabase* stages = nullptr;
        const Bossfight::BossfightDatabase* bosses = nullptr;
    };
    // Every table but the default language's names every piece of content
    // (an authored description may be empty, and then needs none); throws
    // Engine::Core::LoadError naming the table and the missing key.
    static void Check(const StringTables& tables, const Content& content);
};

} // namespace Fernhollow::Localization
