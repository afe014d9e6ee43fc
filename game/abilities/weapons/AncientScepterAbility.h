#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/weapons/ProjectileWeaponAbilityBehavior.h"
#include "game/save/NameHash.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the AncientScepter ability; values are absolute for that level.
class ScepterWeaponAbilityLevel : public AbilityLevel {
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

// The AncientScepter ability's data asset; the class fixes its type and marks it a weapon.
class ScepterWeaponAbilityData : public GenericAbilityData<ScepterWeaponAbilityLevel> {
public:
    ScepterWeaponAbilityData() : GenericAbilityData(AbilityType::AncientScepter, true) {}
};

// The ancient scepter, the wand's evolution: the same routine with its own
// values and a heavier bolt.
class ScepterWeaponAbilityBehavior
    : public ProjectileWeaponAbilityBehavior<ScepterWeaponAbilityData, ScepterWeaponAbilityLevel> {
public:
    static constexpr const char* POOL_NAME = "Scepter Projectile";
    static constexpr int POOL_SIZE = 50;
    static constexpr std::int32_t SEPTER_PROJECTILE_LAUNCH_HASH = Save::NameHash("Septer Projectile Launch");

    // The bolt it shoots.
    void BuildParts() override;

protected:
    std::string PoolName() const override { return POOL_NAME; }
    int PoolSize() const override { return POOL_SIZE; }
    std::int32_t LaunchSoundHash() const override { return SEPTER_PROJECTILE_LAUNCH_HASH; }
};

} // namespace Fernhollow::Abilities
