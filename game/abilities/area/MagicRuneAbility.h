#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/area/MagicRuneMineBehavior.h"
#include "game/abilities/area/MineAbilityBehavior.h"
#include "game/save/NameHash.h"

#include <cstdint>

namespace Fernhollow::Abilities {

// One authored level of the MagicRune ability; values are absolute for that level.
class MagicRuneAbilityLevel : public AbilityLevel {
public:
    std::int32_t minesCount = 1;
    float abilityCooldown = 7.0f;
    float mineSpawnRadius = 2.0f;
    float mineLifetime = 10.0f;
    float damage = 10.0f;
    float mineSize = 1.0f;
    float mineTriggerRadius = 1.0f;
    float mineDamageRadius = 1.0f;

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("minesCount", minesCount);
        visit("abilityCooldown", abilityCooldown);
        visit("mineSpawnRadius", mineSpawnRadius);
        visit("mineLifetime", mineLifetime);
        visit("damage", damage);
        visit("mineSize", mineSize);
        visit("mineTriggerRadius", mineTriggerRadius);
        visit("mineDamageRadius", mineDamageRadius);
    }
};

// The MagicRune ability's data asset; the class fixes its type.
class MagicRuneAbilityData : public GenericAbilityData<MagicRuneAbilityLevel> {
public:
    MagicRuneAbilityData() : GenericAbilityData(AbilityType::MagicRune, false) {}
};

// The magic rune: lays runes around the character that explode on contact
// or after their lifetime.
class MagicRuneAbilityBehavior
    : public MineAbilityBehavior<MagicRuneAbilityData, MagicRuneAbilityLevel, MagicRuneMineBehavior> {
public:
    static constexpr const char* MINE_POOL_NAME = "Magic Rune Ability";
    static constexpr std::int32_t MAGIC_RUNE_SETUP_HASH = Save::NameHash("Magic Rune Setup");

protected:
    const char* MinePoolName() const override { return MINE_POOL_NAME; }
    std::int32_t SetupSoundHash() const override { return MAGIC_RUNE_SETUP_HASH; }
    void SetMineData(MagicRuneMineBehavior& mine) override;
};

} // namespace Fernhollow::Abilities
