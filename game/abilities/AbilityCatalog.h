#pragma once

#include "game/abilities/AbilityType.h"

#include <memory>
#include <span>
#include <string_view>

namespace Engine::Core {
class GameObject;
}

namespace Fernhollow::Abilities {

class AbilityData;

// One ability as the code knows it.
struct AbilityEntry {
    AbilityType type;
    // The type as content writes it ("WoodenWand").
    std::string_view name;
    // A fresh record of the ability's own data class, without levels; the
    // database reads the authored levels into it with the ability's level class.
    std::shared_ptr<AbilityData> (*createData)();
    // The object template the behaviour runs on, as the ability's content file
    // names it; empty for an ability that is data only.
    std::string_view templateName;
    // Adds the behaviour (and the parts it builds) to the template's root;
    // none for an ability that is data only. Such abilities are never offered.
    void (*addBehavior)(Engine::Core::GameObject& root);

    bool HasBehavior() const { return addBehavior != nullptr; }
};

// Every ability of the game, one entry each, in AbilityCatalog.cpp. An ability
// is one header/source pair (its level, data and behaviour classes) plus its
// line there; nothing else lists abilities.
class AbilityCatalog {
public:
    // In type value order.
    static std::span<const AbilityEntry> Entries();
    // None for a value or name no ability has.
    static const AbilityEntry* Find(AbilityType type);
    static const AbilityEntry* Find(std::string_view name);
};

} // namespace Fernhollow::Abilities
