#pragma once

#include "game/abilities/area/MagicRuneMineBehavior.h"

#include <string>

namespace Fernhollow::Abilities {

class SpikyTrapAbilityLevel;

// The spiky trap's mine: a magic rune that also shoots a ring of spikes when
// it explodes.
class SpikyTrapBehavior : public MagicRuneMineBehavior {
public:
    static constexpr std::int32_t SPIKY_TRAP_EXPLOSION_HASH = Save::NameHash("Spiky Trap Explosion");

    // The pool the spikes come from (the ability's).
    std::string spikesPool;
    int spikesCount = 6;
    float spikeDamageMultiplier = 10.0f;

    void SetData(const SpikyTrapAbilityLevel& level, const std::string& pool);

protected:
    std::int32_t ExplosionSoundHash() const override { return SPIKY_TRAP_EXPLOSION_HASH; }
    AbilityType Source() const override { return AbilityType::SpikyTrap; }
    void OnExploded() override;
};

} // namespace Fernhollow::Abilities
