#pragma once

#include "game/abilities/AbilityLevel.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the Fireball ability; values are absolute for that level.
class FireballAbilityLevel : public AbilityLevel {
public:
    std::int32_t projectilesCount = 1;
    float timeBetweenFireballs = 0.2f;
    float abilityCooldown = 2.0f;
    float fireballLifetime = 2.0f;
    float speed = 5.0f;
    float damage = 1.0f;
    float projectileSize = 1.0f;
    float explosionRadius = 1.0f;

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("projectilesCount", projectilesCount);
        visit("timeBetweenFireballs", timeBetweenFireballs);
        visit("abilityCooldown", abilityCooldown);
        visit("fireballLifetime", fireballLifetime);
        visit("speed", speed);
        visit("damage", damage);
        visit("projectileSize", projectileSize);
        visit("explosionRadius", explosionRadius);
    }
};

} // namespace Fernhollow::Abilities
