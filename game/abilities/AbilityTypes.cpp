/*
 * Answers questions about ability identifiers from the catalog, so no second list is kept here.
 * All copies the types on its first call, in catalog order, into a static vector, and the span it
 * returns stays valid because that vector is not changed again.
 */
#include "game/abilities/AbilityTypes.h"

#include "game/abilities/AbilityCatalog.h"

#include <vector>

namespace Fernhollow::Abilities {

std::span<const AbilityType> AbilityTypes::All()
{
    static const std::vector<AbilityType> ALL = [] {
        std::vector<AbilityType> types;
        for (const AbilityEntry& entry : AbilityCatalog::Entries()) {
            types.push_back(entry.type);
        }
        return types;
    }();
    return ALL;
}

std::optional<AbilityType> AbilityTypes::Parse(std::string_view name)
{
    if (const AbilityEntry* entry = AbilityCatalog::Find(name)) {
        return entry->type;
    }
    return std::nullopt;
}

std::string AbilityTypes::Name(AbilityType type)
{
    if (const AbilityEntry* entry = AbilityCatalog::Find(type)) {
        return std::string(entry->name);
    }
    return std::to_string(static_cast<int>(type));
}

} // namespace Fernhollow::Abilities
