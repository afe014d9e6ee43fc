/*
 * Keeps the abilities of a run in two forms: a list of stored entries, which is what JSON is read
 * into and written from, and a map by type, which the getters and setters use. FromJson fills the
 * list, Init builds the map from it and Flush copies the map back. A change made through a setter
 * therefore reaches ToJson only after a Flush.
 */
#include "game/save/AbilitiesSave.h"

#include <algorithm>

namespace Fernhollow::Abilities {

using Engine::Serialization::JsonCodec;

const std::vector<AbilitySave> AbilitiesSave::EMPTY;

void AbilitiesSave::Init()
{
    abilitiesLevels.clear();
    if (!savedAbilities)
        savedAbilities.emplace();
    for (const AbilitySave& entry : *savedAbilities) {
        // emplace leaves an existing entry alone, so a repeated type is merged by hand: levels 2
        // and 5 for one type end as 5, in either order.
        auto [it, added] = abilitiesLevels.emplace(entry.AbilityType(), entry.Level());
        if (!added)
            it->second = std::max(it->second, entry.Level());
    }
    initialised = true;
}

std::int32_t AbilitiesSave::GetAbilityLevel(AbilityType type) const
{
    auto it = abilitiesLevels.find(type);
    return it == abilitiesLevels.end() ? -1 : it->second;
}

// A type not yet held is added, and a held one is overwritten even by a lower level.
void AbilitiesSave::SetAbilityLevel(AbilityType type, std::int32_t level) { abilitiesLevels[type] = level; }

void AbilitiesSave::RemoveAbility(AbilityType type) { abilitiesLevels.erase(type); }

void AbilitiesSave::Clear() { abilitiesLevels.clear(); }

std::vector<AbilityType> AbilitiesSave::GetSavedAbilities() const
{
    std::vector<AbilityType> types;
    types.reserve(abilitiesLevels.size());
    for (const auto& entry : abilitiesLevels)
        types.push_back(entry.first);
    return types;
}

void AbilitiesSave::Flush()
{
    if (!initialised)
        return;
    std::vector<AbilitySave> entries;
    entries.reserve(abilitiesLevels.size());
    for (const auto& [type, level] : abilitiesLevels)
        entries.emplace_back(type, level);
    savedAbilities = std::move(entries);
}

AbilitiesSave::Json AbilitiesSave::ToJson() const
{
    Json entries = Json::array();
    for (const AbilitySave& entry : SavedAbilities()) {
        Json item = Json::object();
        item["abilityType"] = static_cast<std::int32_t>(entry.AbilityType());
        item["level"] = entry.Level();
        entries.push_back(std::move(item));
    }
    Json json = Json::object();
    json["savedAbilities"] = std::move(entries);
    return json;
}

void AbilitiesSave::FromJson(const Json& object)
{
    auto entries = object.find("savedAbilities");
    // A missing or malformed list leaves the stored entries as they were.
    if (entries == object.end() || !entries->is_array())
        return;
    std::vector<AbilitySave> values;
    for (const Json& item : *entries) {
        if (!item.is_object())
            continue;
        std::int32_t type = 0;
        std::int32_t level = 0;
        JsonCodec::Read(item, "abilityType", type);
        JsonCodec::Read(item, "level", level);
        values.emplace_back(static_cast<AbilityType>(type), level);
    }
    // The map is not touched here, so the getters show these entries only after Init has run.
    savedAbilities = std::move(values);
}

} // namespace Fernhollow::Abilities
