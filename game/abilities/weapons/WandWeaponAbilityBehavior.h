/*
 * Binds the projectile weapon base to the wooden wand's data and level types and supplies its pool
 * name, pool size and launch sound. It overrides nothing else, so firing and aiming are left to
 * the base.
 */
#pragma once

#include "game/abilities/weapons/ProjectileWeaponAbilityBehavior.h"
#include "game/abilities/weapons/WoodenWandWeaponAbilityData.h"
#include "game/save/NameHash.h"

namespace Fernhollow::Abilities {

// The wooden wand: a bolt at the nearest enemy every cooldown.
class WandWeaponAbilityBehavior
    : public ProjectileWeaponAbilityBehavior<WoodenWandWeaponAbilityData, WoodenWandWeaponAbilityLevel> {
public:
    static constexpr const char* POOL_NAME = "Wand Projectiule";
    static constexpr int POOL_SIZE = 50;
    // Computed at compile time from the exact text; any edit to it gives LaunchSoundHash a
    // different value.
    static constexpr std::int32_t WAND_PROJECTILE_LAUNCH_HASH = Save::NameHash("Wand Projectile Launch");

protected:
    std::string PoolName() const override { return POOL_NAME; }
    int PoolSize() const override { return POOL_SIZE; }
    std::int32_t LaunchSoundHash() const override { return WAND_PROJECTILE_LAUNCH_HASH; }
};

} // namespace Fernhollow::Abilities
