#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/weapons/ProjectileWeaponAbilityBehavior.h"
#include "game/save/NameHash.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the WoodenWand ability; values are absolute for that level.
class WoodenWandWeaponAbilityLevel : public AbilityLevel {
public:
    float abilityCooldown = 1.0f; // seconds between shots
    float projectileSpeed = 6.0f; // units per second
    float damage = 1.0f; // multiplier of the player's damage
    float projectileSize = 1.0f; // scale
    float projectileLifetime = 2.0f; // seconds

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("abilityCooldown", abilityCooldown);
        visit("projectileSpeed", projectileSpeed);
        visit("damage", damage);
        visit("projectileSize", projectileSize);
        visit("projectileLifetime", projectileLifetime);
    }
};

// The WoodenWand ability's data asset; the class fixes its type and marks it a weapon.
class WoodenWandWeaponAbilityData : public GenericAbilityData<WoodenWandWeaponAbilityLevel> {
public:
    WoodenWandWeaponAbilityData() : GenericAbilityData(AbilityType::WoodenWand, true) {}
};

// The wooden wand: a bolt at the nearest enemy every cooldown.
class WandWeaponAbilityBehavior
    : public ProjectileWeaponAbilityBehavior<WoodenWandWeaponAbilityData, WoodenWandWeaponAbilityLevel> {
public:
    static constexpr const char* POOL_NAME = "Wand Projectiule";
    static constexpr int POOL_SIZE = 50;
    static constexpr std::int32_t WAND_PROJECTILE_LAUNCH_HASH = Save::NameHash("Wand Projectile Launch");

    // The bolt it shoots.
    void BuildParts() override;

protected:
    std::string PoolName() const override { return POOL_NAME; }
    int PoolSize() const override { return POOL_SIZE; }
    std::int32_t LaunchSoundHash() const override { return WAND_PROJECTILE_LAUNCH_HASH; }
};

} // namespace Fernhollow::Abilities
