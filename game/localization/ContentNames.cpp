/*
 * Builds the string-table keys for content and looks up the translated names behind them. Each
 * getter passes a key and the authored text to the free function Name, which returns the authored
 * text when the current table has no entry. Check walks the content databases with the same key
 * builders, so what it demands of a table is what the getters later ask for.
 */
#include "game/localization/ContentNames.h"

#include "engine/core/JsonReader.h"
#include "engine/core/LoadError.h"
#include "game/abilities/AbilitiesDatabase.h"
#include "game/abilities/AbilityData.h"
#include "game/abilities/AbilityTypes.h"
#include "game/bossfight/BossfightData.h"
#include "game/common/StageData.h"
#include "game/common/StagesDatabase.h"
#include "game/gameplay/player/CharactersDatabase.h"
#include "game/localization/Strings.h"
#include "game/meta/upgrades/UpgradeData.h"
#include "game/meta/upgrades/UpgradesDatabase.h"

#include <filesystem>

namespace Fernhollow::Localization {

// The type's name is part of the key, so renaming a type means renaming its entries in the tables;
// `field` is "title" or "description" in this file.
std::string ContentNames::AbilityKey(Abilities::AbilityType type, const char* field)
{
    return "ability." + Abilities::AbilityTypes::Name(type) + "." + field;
}

std::string ContentNames::UpgradeKey(Upgrades::UpgradeType type, const char* field)
{
    return std::string("upgrade.") + Upgrades::UpgradeData::TypeName(type) + "." + field;
}

// Uses the name of the character's template, not the displayed Name(), so the displayed name can
// change without touching the tables.
std::string ContentNames::CharacterKey(const Gameplay::CharacterData& character)
{
    return "character." + character.Template().Name() + ".name";
}

std::string ContentNames::StageKey(const StageData& stage)
{
    // stem() drops folder and extension: an origin of "stages/forest.json" gives
    // "stage.forest.name". Renaming the file changes the key, and equal file names in two folders
    // would share one.
    return "stage." + std::filesystem::path(stage.Origin()).stem().string() + ".name";
}

std::string ContentNames::BossKey(Bossfight::BossType type)
{
    return "boss." + std::string(Bossfight::BossTypeName(type)) + ".name";
}

std::string ContentNames::AbilityTitle(const Abilities::AbilityData& ability)
{
    return Name(AbilityKey(ability.Type(), "title"), ability.title);
}

std::string ContentNames::AbilityDescription(const Abilities::AbilityData& ability)
{
    return Name(AbilityKey(ability.Type(), "description"), ability.description);
}

std::string ContentNames::UpgradeTitle(const Upgrades::UpgradeData& upgrade)
{
    return Name(UpgradeKey(upgrade.UpgradeType(), "title"), upgrade.Title());
}

std::string ContentNames::UpgradeDescription(const Upgrades::UpgradeData& upgrade)
{
    return Name(UpgradeKey(upgrade.UpgradeType(), "description"), upgrade.Description());
}

std::string ContentNames::CharacterName(const Gameplay::CharacterData& character)
{
    return Name(CharacterKey(character), character.Name());
}

std::string ContentNames::StageName(const StageData& stage) { return Name(StageKey(stage), stage.DisplayName()); }

// The caller supplies the authored name, since a boss type alone does not carry one.
std::string ContentNames::BossName(Bossfight::BossType type, const std::string& authored)
{
    return Name(BossKey(type), authored);
}

// Stops at the first missing key. A database left null in `content` is skipped, so a caller can
// check just the content it has.
void ContentNames::Check(const StringTables& tables, const Content& content)
{
    for (Language language : ALL_LANGUAGES) {
        // Names missing from the default table are no error, as the getters fall back to the
        // authored text.
        if (language == DEFAULT_LANGUAGE) {
            continue;
        }
        const StringTable& table = tables.Table(language);
        const auto require = [&table](const std::string& key, const std::string& authored) {
            // Only the presence of the key counts; a translation that is an empty string passes.
            // An ability with a title but an empty description needs just its title key.
            if (!authored.empty() && table.FindName(key) == nullptr) {
                throw Engine::Core::LoadError(table.Origin(), Engine::Core::JsonReader::Named("names", key),
                                              "is missing (the content names \"" + authored + "\")");
            }
        };
        if (content.abilities) {
            for (const auto& ability : content.abilities->abilities) {
                require(AbilityKey(ability->Type(), "title"), ability->title);
                require(AbilityKey(ability->Type(), "description"), ability->description);
            }
        }
        if (content.upgrades) {
            for (const Upgrades::UpgradeData& upgrade : content.upgrades->Upgrades()) {
                require(UpgradeKey(upgrade.UpgradeType(), "title"), upgrade.Title());
                require(UpgradeKey(upgrade.UpgradeType(), "description"), upgrade.Description());
            }
        }
        if (content.characters) {
            for (const Gameplay::CharacterData& character : content.characters->Characters()) {
                require(CharacterKey(character), character.Name());
            }
        }
        if (content.stages) {
            for (int i = 0; i < content.stages->StagesCount(); ++i) {
                const auto& stage = content.stages->GetStage(i);
                require(StageKey(*stage), stage->DisplayName());
            }
        }
        if (content.bosses) {
            for (const Bossfight::BossfightData& boss : content.bosses->Bossfights()) {
                require(BossKey(boss.Type()), boss.DisplayName());
            }
        }
    }
}

} // namespace Fernhollow::Localization
