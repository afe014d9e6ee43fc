#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/projectiles/SimplePlayerProjectileBehavior.h"
#include "game/abilities/weapons/SlashWeaponAbilityBehavior.h"
#include "game/save/NameHash.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Fernhollow::Abilities {

// One authored level of the SacredBlade ability; values are absolute for that level.
class SacredBladeAbilityLevel : public AbilityLevel {
public:
    float abilityCooldown = 1.5f; // seconds from one burst to the next
    std::int32_t slashesCount = 1; // slashes in a burst
    float damage = 1.0f; // slash multiplier of the player's damage
    float waveDamage = 1.0f; // wave multiplier of the player's damage
    float slashSize = 1.0f; // scale
    float timeBetweenSlashes = 0.2f; // seconds

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("abilityCooldown", abilityCooldown);
        visit("slashesCount", slashesCount);
        visit("damage", damage);
        visit("waveDamage", waveDamage);
        visit("slashSize", slashSize);
        visit("timeBetweenSlashes", timeBetweenSlashes);
    }
};

// The SacredBlade ability's data asset; the class fixes its type and marks it a weapon.
class SacredBladeAbilityData : public GenericAbilityData<SacredBladeAbilityLevel> {
public:
    SacredBladeAbilityData() : GenericAbilityData(AbilityType::SacredBlade, true) {}
};

// The sacred blade, the sword's evolution: the sword's burst, and every
// slash also sends a blade wave flying the way it cuts.
class SacredBladeAbilityBehavior : public SlashWeaponAbilityBehavior<SacredBladeAbilityData, SacredBladeAbilityLevel> {
public:
    static constexpr const char* SLASH_POOL_NAME = "Blade Slash";
    static constexpr int SLASH_POOL_SIZE = 6;
    static constexpr const char* WAVE_POOL_NAME = "Blade Wave";
    static constexpr int WAVE_POOL_SIZE = 12;
    static constexpr std::int32_t SACRED_BLADE_ATTACK_HASH = Save::NameHash("Sacred Blade Attack");

    // Authored: the wave (its root carries a SimplePlayerProjectileBehavior).
    Pool::ObjectTemplate waveTemplate;

    // The slash, the slash directions and the wave.
    void BuildParts() override;

    std::vector<SimplePlayerProjectileBehavior*> Waves() const;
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
