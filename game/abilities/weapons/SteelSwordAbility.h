#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/weapons/SlashWeaponAbilityBehavior.h"
#include "game/save/NameHash.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the SteelSword ability; values are absolute for that level.
class SteelSwordWeaponAbilityLevel : public AbilityLevel {
public:
    float abilityCooldown = 1.5f; // seconds from one burst to the next
    std::int32_t slashesCount = 1; // slashes in a burst
    float damage = 1.0f; // multiplier of the player's damage
    float slashSize = 1.0f; // scale
    float timeBetweenSlashes = 0.2f; // seconds

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("abilityCooldown", abilityCooldown);
        visit("slashesCount", slashesCount);
        visit("damage", damage);
        visit("slashSize", slashSize);
        visit("timeBetweenSlashes", timeBetweenSlashes);
    }
};

// The SteelSword ability's data asset; the class fixes its type and marks it a weapon.
class SteelSwordWeaponAbilityData : public GenericAbilityData<SteelSwordWeaponAbilityLevel> {
public:
    SteelSwordWeaponAbilityData() : GenericAbilityData(AbilityType::SteelSword, true) {}
};

// The steel sword: a burst of melee slashes every cooldown.
class SwordWeaponAbilityBehavior
    : public SlashWeaponAbilityBehavior<SteelSwordWeaponAbilityData, SteelSwordWeaponAbilityLevel> {
public:
    static constexpr const char* POOL_NAME = "Sword Slash";
    static constexpr int POOL_SIZE = 50;
    static constexpr std::int32_t STEEL_SWORD_ATTACK_HASH = Save::NameHash("Steel Sword Attack");

    // The slash and the slash directions.
    void BuildParts() override;

protected:
    std::string SlashPoolName() const override { return POOL_NAME; }
    int SlashPoolSize() const override { return POOL_SIZE; }
    std::int32_t AttackSoundHash() const override { return STEEL_SWORD_ATTACK_HASH; }
};

} // namespace Fernhollow::Abilities
