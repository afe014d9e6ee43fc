/*
 * Fills in the slash weapon base with the steel sword's data types, pool and sound, and adds no
 * behavior of its own. Burst timing, placement and cleanup all come from the base, whose extra
 * hooks stay empty here.
 */
#pragma once

#include "game/abilities/weapons/SlashWeaponAbilityBehavior.h"
#include "game/abilities/weapons/SteelSwordWeaponAbilityData.h"
#include "game/save/NameHash.h"

namespace Fernhollow::Abilities {

// The steel sword: a burst of melee slashes every cooldown.
class SwordWeaponAbilityBehavior
    : public SlashWeaponAbilityBehavior<SteelSwordWeaponAbilityData, SteelSwordWeaponAbilityLevel> {
public:
    static constexpr const char* POOL_NAME = "Sword Slash";
    static constexpr int POOL_SIZE = 50;
    // The hash is fixed at compile time and depends on the exact text, so rewording it would ask
    // for a different sound.
    static constexpr std::int32_t STEEL_SWORD_ATTACK_HASH = Save::NameHash("Steel Sword Attack");

protected:
    std::string SlashPoolName() const override { return POOL_NAME; }
    int SlashPoolSize() const override { return POOL_SIZE; }
    std::int32_t AttackSoundHash() const override { return STEEL_SWORD_ATTACK_HASH; }
};

} // namespace Fernhollow::Abilities
