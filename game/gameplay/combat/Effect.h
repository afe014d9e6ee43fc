#pragma once

#include "game/gameplay/combat/EffectType.h"

namespace Fernhollow::Abilities {

// A status factor an ability hands to the enemies it hits. Enemies hold the
// effect object itself (shared), so changing the modifier changes it at once
// on every enemy holding it.
class Effect {
public:
    Effect(Abilities::EffectType type, float modifier) : type(type), modifier(modifier) {}
    virtual ~Effect() = default;

    Abilities::EffectType EffectType() const { return type; }
    float Modifier() const { return modifier; }
    // Not read by game logic; kept with the record.
    bool UseOnEnemies() const { return useOnEnemies; }

    virtual void SetModifier(float value) { modifier = value; }

private:
    Abilities::EffectType type;
    float modifier;
    bool useOnEnemies = true;
};

} // namespace Fernhollow::Abilities
