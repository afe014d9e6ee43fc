/*
 * Turns a folder of JSON files into a checked AbilitiesDatabase and answers lookups in it. Load
 * takes the card draw numbers from the database file, then sends each listed ability through
 * ReadAbility, which ParseAbility also uses for a single text. The ability catalog decides which
 * data class a "type" name gets. Validate has to run after the whole list is read, because a
 * requirement may name an ability that comes later. CheckContent is a separate call, since it
 * needs a sprite library that Load does not have.
 */
#include "game/abilities/AbilitiesDatabase.h"

#include "engine/core/JsonReader.h"
#include "engine/core/LoadError.h"
#include "engine/render/SpriteLibrary.h"
#include "game/abilities/AbilityCatalog.h"
#include "game/abilities/AbilityData.h"
#include "game/abilities/AbilityTypes.h"

#include <algorithm>

namespace Fernhollow::Abilities {

using Engine::Core::JsonReader;
using Engine::Core::LoadError;

namespace {

// The returned reference points into the catalog's constant table, so it outlives the reader.
const AbilityEntry& ReadEntry(const JsonReader& fields, std::string_view key)
{
    const std::string name = fields.NonEmptyString(key);
    const AbilityEntry* entry = AbilityCatalog::Find(name);
    // The dereference below relies on Fail not returning.
    if (entry == nullptr) {
        fields.Fail(key, "\"" + name + "\" is not an ability type");
    }
    return *entry;
}

// Knowing the name is not enough for a requirement: the catalog may have a type this database does
// not list, which Validate checks later.
AbilityType ReadType(const JsonReader& fields, std::string_view key) { return ReadEntry(fields, key).type; }

// A file name from the list: plain names only, so content cannot point outside its folder.
bool IsPlainName(const std::string& name)
{
    // "wooden_wand" passes; "../wand" fails on the dots and slash, and "Wand" on its capital.
    // Explicit ranges keep the locale out of the decision.
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

std::shared_ptr<AbilityData> ReadAbility(const JsonReader::Json& root, const std::string& origin)
{
    // These are the field names the file may use, so a new field needs its name here as well as a
    // read below.
    const JsonReader f(root, origin, "",
                       {"type", "title", "description", "icon", "template", "isActiveAbility", "isEndgameAbility",
                        "isEvolution", "evolutionRequirements", "levels"});
    // The catalog entry creates the ability's own data class, which is why "type" is read first:
    // ReadLevels at the end depends on that class to know what a level holds.
    std::shared_ptr<AbilityData> data = ReadEntry(f, "type").createData();
    data->title = f.NonEmptyString("title");
    data->description = f.NonEmptyString("description");
    data->icon = f.NonEmptyString("icon");
    data->abilityTemplate = Pool::ObjectTemplate(f.NonEmptyString("template"));
    data->isActiveAbility = f.Bool("isActiveAbility");
    data->isEndgameAbility = f.Bool("isEndgameAbility");
    data->isEvolution = f.Bool("isEvolution");

    // An empty list is fine at this stage; Validate refuses it only for an evolution.
    const JsonReader::Json& requirements = f.Array("evolutionRequirements", AbilitiesDatabase::MAX_REQUIREMENTS);
    for (std::size_t i = 0; i < requirements.size(); ++i) {
        const JsonReader r(requirements[i], origin, "evolutionRequirements[" + std::to_string(i) + "]",
                           {"abilityType", "requiredAbilityLevel", "shouldRemoveAfterEvolution"});
        EvolutionRequirement requirement;
        requirement.abilityType = ReadType(r, "abilityType");
        // Levels count from 0, so 0 asks for the first one. The 63 is just an outer bound, as the
        // required ability's real level count is known only in Validate.
        requirement.requiredAbilityLevel = r.Integer("requiredAbilityLevel", 0, 63);
        requirement.shouldRemoveAfterEvolution = r.Bool("shouldRemoveAfterEvolution");
        data->evolutionRequirements.push_back(requirement);
    }
    data->ReadLevels(f.Required("levels"), origin, "levels");
    return data;
}

} // namespace

// Applies the rules of one file only. Duplicate types and requirements on absent abilities go
// unnoticed until Validate sees a whole database.
std::shared_ptr<AbilityData> AbilitiesDatabase::ParseAbility(std::string_view jsonText, const std::string& origin)
{
    return ReadAbility(JsonReader::ParseText(jsonText, origin), origin);
}

// Any error leaves by exception before the return, so the caller never receives a half-filled
// database.
std::shared_ptr<AbilitiesDatabase> AbilitiesDatabase::Load(const std::filesystem::path& folder)
{
    const std::filesystem::path file = folder / DATABASE_FILE_NAME;
    const std::string origin = file.string();
    const JsonReader::Json root = JsonReader::ParseFile(file);
    const JsonReader f(root, origin, "",
                       {"activeAbilitiesCapacity", "passiveAbilitiesCapacity",
                        "firstLevelsActiveAbilityWeightMultiplier", "aquiredAbilityWeightMultiplier",
                        "lessAbilitiesOfTypeWeightMultiplier", "evolutionAbilityWeightMultiplier",
                        "requiredForEvolutionWeightMultiplier", "abilities"});
    auto database = std::make_shared<AbilitiesDatabase>();
    database->activeAbilitiesCapacity = f.Integer("activeAbilitiesCapacity", 1, 64);
    database->passiveAbilitiesCapacity = f.Integer("passiveAbilitiesCapacity", 1, 64);
    // The lower bound of 0.001 keeps each multiplier above zero.
    database->firstLevelsActiveAbilityWeightMultiplier =
        f.Number("firstLevelsActiveAbilityWeightMultiplier", 0.001, 1000.0);
    // The key is spelled as the content files spell it, unlike the member; changing it here or in
    // the list above would reject existing files.
    database->acquiredAbilityWeightMultiplier = f.Number("aquiredAbilityWeightMultiplier", 0.001, 1000.0);
    database->lessAbilitiesOfTypeWeightMultiplier = f.Number("lessAbilitiesOfTypeWeightMultiplier", 0.001, 1000.0);
    database->evolutionAbilityWeightMultiplier = f.Number("evolutionAbilityWeightMultiplier", 0.001, 1000.0);
    database->requiredForEvolutionWeightMultiplier = f.Number("requiredForEvolutionWeightMultiplier", 0.001, 1000.0);

    const JsonReader::Json& list = f.Array("abilities", MAX_ABILITIES);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string field = "abilities[" + std::to_string(i) + "]";
        // The string test must come first: get<std::string>() on a number would throw the JSON
        // library's own exception instead of a LoadError.
        if (!list[i].is_string() || !IsPlainName(list[i].get<std::string>())) {
            throw Engine::Core::LoadError(origin, field, "must be a file name of lower-case letters, digits and _");
        }
        const std::filesystem::path abilityFile = folder / (list[i].get<std::string>() + ".json");
        // The ability's own path becomes the origin, so an error inside it names that file and not
        // the database file.
        database->abilities.push_back(ReadAbility(JsonReader::ParseFile(abilityFile), abilityFile.string()));
    }
    database->Validate(origin);
    return database;
}

// Stops at the first broken rule and changes nothing, so it can be run again after edits. The
// pointers in the list must not be null.
void AbilitiesDatabase::Validate(const std::string& origin) const
{
    for (std::size_t i = 0; i < abilities.size(); ++i) {
        const AbilityData& data = *abilities[i];
        const std::string field = "abilities[" + std::to_string(i) + "] (" + AbilityTypes::Name(data.Type()) + ")";
        // Looking only at earlier entries puts the blame on the later twin: if entries 0 and 3
        // share a type, the error names abilities[3].
        for (std::size_t j = 0; j < i; ++j) {
            if (abilities[j]->Type() == data.Type()) {
                throw Engine::Core::LoadError(origin, field, "type is listed twice");
            }
        }
        if (data.isEvolution && data.evolutionRequirements.empty()) {
            throw Engine::Core::LoadError(origin, field, "an evolution needs at least one requirement");
        }
        for (std::size_t r = 0; r < data.evolutionRequirements.size(); ++r) {
            const EvolutionRequirement& requirement = data.evolutionRequirements[r];
            const std::string requirementField = field + ".evolutionRequirements[" + std::to_string(r) + "]";
            if (requirement.abilityType == data.Type()) {
                throw Engine::Core::LoadError(origin, requirementField, "an ability cannot require itself");
            }
            const AbilityData* required = GetAbility(requirement.abilityType);
            if (required == nullptr) {
                throw Engine::Core::LoadError(origin, requirementField,
                                              AbilityTypes::Name(requirement.abilityType) + " is not in the database");
            }
            // With 5 levels the highest valid number is 4, so a requirement of 5 is refused.
            if (requirement.requiredAbilityLevel >= required->LevelsCount()) {
                throw Engine::Core::LoadError(origin, requirementField,
                                              "level " + std::to_string(requirement.requiredAbilityLevel) +
                                                  " is past the " + std::to_string(required->LevelsCount()) +
                                                  " levels of " + AbilityTypes::Name(requirement.abilityType));
            }
        }
    }
}

void AbilitiesDatabase::CheckContent(const Engine::Render::SpriteLibrary& sprites, const std::string& origin) const
{
    for (const auto& data : abilities) {
        if (sprites.Find(data->icon) == nullptr) {
            throw Engine::Core::LoadError(origin, AbilityTypes::Name(data->Type()) + ".icon",
                                          "sprite " + data->icon + " is not loaded");
        }
    }
}

// The pointer is borrowed: the database keeps ownership. Negative numbers are turned away before
// the cast, which would wrap them to huge indexes.
AbilityData* AbilitiesDatabase::GetAbility(int index) const
{
    if (index < 0 || index >= AbilitiesCount()) {
        return nullptr;
    }
    return abilities[static_cast<std::size_t>(index)].get();
}

// Validate relies on the null for an absent type. Once it has passed, types are unique and the
// first match is the only one.
AbilityData* AbilitiesDatabase::GetAbility(AbilityType type) const
{
    for (const auto& data : abilities) {
        if (data->Type() == type) {
            return data.get();
        }
    }
    return nullptr;
}

} // namespace Fernhollow::Abilities
