#pragma once

#include "game/abilities/weapons/ProjectileWeaponAbilityBehavior.h"
#include "game/abilities/weapons/ScepterWeaponAbilityData.h"
#include "game/save/NameHash.h"

namespace Fernhollow::Abilities {

// The ancient scepter, the wand's evolution: the same routine with its own
// values and a heavier bolt.
class ScepterWeaponAvilityBehavior
    : public ProjectileWeaponAbilityBehavior<ScepterWeaponAbilityData, ScepterWeaponAbilityLevel> {
public:
    static constexpr const char* POOL_NAME = "Scepter Projectile";
    static constexpr int POOL_SIZE = 50;
    static constexpr std::int32_t SEPTER_PROJECTILE_LAUNCH_HASH = Save::NameHash("Septer Projectile Launch");

protected:
    std::string PoolName() const override { return POOL_NAME; }
    int PoolSize() const override { return POOL_SIZE; }
    std::int32_t LaunchSoundHash() const override { return SEPTER_PROJECTILE_LAUNCH_HASH; }
};

} // namespace Fernhollow::Abilities
