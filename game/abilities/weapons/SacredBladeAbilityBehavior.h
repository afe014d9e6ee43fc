/*
 * Declares a slash weapon with a second pool, for waves, beside the slash pool it inherits. The
 * base class decides when things happen, and the protected overrides here supply names, sizes and
 * the wave's part of each step. Launched waves are tracked separately from slashes, so both lists
 * have to be emptied when the weapon is cleared.
 */
#pragma once

#include "game/abilities/projectiles/SimplePlayerProjectileBehavior.h"
#include "game/abilities/weapons/SacredBladeAbilityData.h"
#include "game/abilities/weapons/SlashWeaponAbilityBehavior.h"
#include "game/save/NameHash.h"

#include <memory>
#include <vector>

namespace Fernhollow::Abilities {

// The sacred blade, the sword's evolution: the sword's burst, and every
// slash also sends a blade wave flying the way it cuts.
class SacredBladeAbilityBehavior : public SlashWeaponAbilityBehavior<SacredBladeAbilityData, SacredBladeAbilityLevel> {
public:
    static constexpr const char* SLASH_POOL_NAME = "Blade Slash";
    static constexpr int SLASH_POOL_SIZE = 6;
    static constexpr const char* WAVE_POOL_NAME = "Blade Wave";
    static constexpr int WAVE_POOL_SIZE = 12;
    // Hashed at compile time from the exact text; changing a character changes the id given to
    // PlaySound.
    static constexpr std::int32_t SACRED_BLADE_ATTACK_HASH = Save::NameHash("Sacred Blade Attack");

    // Authored: the wave (its root carries a SimplePlayerProjectileBehavior).
    Pool::ObjectTemplate waveTemplate;

    std::vector<SimplePlayerProjectileBehavior*> Waves() const;
    // Null until the first SetAbilityLevel and again after Clear.
    const Pool::PoolComponent<SimplePlayerProjectileBehavior>* WavePool() const { return wavePool.get(); }

protected:
    std::string SlashPoolName() const override { return SLASH_POOL_NAME; }
    int SlashPoolSize() const override { return SLASH_POOL_SIZE; }
    std::int32_t AttackSoundHash() const override { return SACRED_BLADE_ATTACK_HASH; }
    void CreatePools() override;
    void OnSlash(Engine::Core::Vector2 center, float angle) override;
    void PutAwayExtras() override;
    void DestroyPools() override;
    void OnDestroy() override;

private:
    // Pairs a launched wave with the token of its onFinished subscription. The reference is
    // checked before use, since the wave may be destroyed while listed.
    struct Wave {
        Engine::Core::Ref<SimplePlayerProjectileBehavior> wave;
        Engine::Core::EventToken token = 0;
    };

    void ForgetWave(SimplePlayerProjectileBehavior* wave);
    void UnsubscribeWaves();

    std::unique_ptr<Pool::PoolComponent<SimplePlayerProjectileBehavior>> wavePool;
    std::vector<Wave> waves;
};

} // namespace Fernhollow::Abilities
