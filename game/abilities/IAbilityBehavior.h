#pragma once

#include "game/abilities/AbilityType.h"

namespace Engine::Core {
class Component;
}

namespace Fernhollow::Abilities {

class AbilityData;

// What the ability manager knows of a held ability: the component on the
// root of every ability's object template.
class IAbilityBehavior {
public:
    virtual ~IAbilityBehavior() = default;

    virtual AbilityType GetAbilityType() const = 0;
    virtual AbilityData* GetAbilityData() const = 0;
    // Starts the ability at a level index; it follows the data's upgrades from then on.
    virtual void Init(AbilityData& data, int levelId) = 0;
    // Stops the ability, undoes what it did to the player and removes its object.
    virtual void Clear() = 0;
    // The level index it runs at.
    virtual int GetLevelId() const = 0;
    // The component itself, for weak references.
    virtual Engine::Core::Component& AsComponent() = 0;
};

} // namespace Fernhollow::Abilities
