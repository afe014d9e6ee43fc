#pragma once

#include "game/abilities/AbilityType.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Render {
class SpriteLibrary;
}

namespace Fernhollow::Abilities {

class AbilityData;

// Every ability of the game with the numbers of the card draw. The order of
// `abilities` is the order of every scan the ability manager makes.
//
// content/abilities/database.json:
//   { "activeAbilitiesCapacity": 5, "passiveAbilitiesCapacity": 5,
//     "firstLevelsActiveAbilityWeightMultiplier": 1.2, "aquiredAbilityWeightMultiplier": 1.2,
//     "lessAbilitiesOfTypeWeightMultiplier": 1.2, "evolutionAbilityWeightMultiplier": 10,
//     "requiredForEvolutionWeightMultiplier": 1.2,
//     "abilities": [ "wooden_wand", ... ] }     (file names beside it, without .json)
// and one file per ability, e.g. content/abilities/wooden_wand.json:
//   { "type": "WoodenWand", "title": "木杖", "description": "…", "icon": "abilities/icons/wooden_wand",
//     "template": "Ability Wooden Wand", "isActiveAbility": true, "isEndgameAbility": false,
//     "isEvolution": false,
//     "evolutionRequirements": [ { "abilityType": "Cooldown", "requiredAbilityLevel": 0,
//                                  "shouldRemoveAfterEvolution": false } ],
//     "levels": [ { …the fields of the ability's level class… } ] }
// Every field is required and typed, unknown fields are errors, each type
// appears once, and requirements name abilities of the database at levels
// they have.
class AbilitiesDatabase {
public:
    static constexpr std::size_t MAX_ABILITIES = 256;
    static constexpr std::size_t MAX_REQUIREMENTS = 16;
    static constexpr const char* DATABASE_FILE_NAME = "database.json";

    std::int32_t activeAbilitiesCapacity = 5;
    std::int32_t passiveAbilitiesCapacity = 5;
    float firstLevelsActiveAbilityWeightMultiplier = 1.2f;
    float acquiredAbilityWeightMultiplier = 1.2f;
    float lessAbilitiesOfTypeWeightMultiplier = 1.2f;
    float evolutionAbilityWeightMultiplier = 10.0f;
    float requiredForEvolutionWeightMultiplier = 1.2f;
    std::vector<std::shared_ptr<AbilityData>> abilities;

    // Throws Engine::Core::LoadError naming the file and the field.
    static std::shared_ptr<AbilitiesDatabase> Load(const std::filesystem::path& folder);
    // One ability file's text.
    static std::shared_ptr<AbilityData> ParseAbility(std::string_view jsonText, const std::string& origin);
    // The whole-database rules (unique types, requirements that exist);
    // Load runs it, code that builds a database by hand may too.
    void Validate(const std::string& origin) const;
    // Every icon is in the sprite library; throws Engine::Core::LoadError otherwise.
    void CheckContent(const Engine::Render::SpriteLibrary& sprites, const std::string& origin) const;

    int AbilitiesCount() const { return static_cast<int>(abilities.size()); }
    // None for an index outside the list.
    AbilityData* GetAbility(int index) const;
    // The first record of that type, or none.
    AbilityData* GetAbility(AbilityType type) const;

    std::int32_t ActiveAbilitiesCapacity() const { return activeAbilitiesCapacity; }
    std::int32_t PassiveAbilitiesCapacity() const { return passiveAbilitiesCapacity; }
    float FirstLevelsActiveAbilityWeightMultiplier() const { return firstLevelsActiveAbilityWeightMultiplier; }
    float AcquiredAbilityWeightMultiplier() const { return acquiredAbilityWeightMultiplier; }
    float LessAbilitiesOfTypeWeightMultiplier() const { return lessAbilitiesOfTypeWeightMultiplier; }
    float EvolutionAbilityWeightMultiplier() const { return evolutionAbilityWeightMultiplier; }
    float RequiredForEvolutionWeightMultiplier() const { return requiredForEvolutionWeightMultiplier; }
};

} // namespace Fernhollow::Abilities
