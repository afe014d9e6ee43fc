#pragma once

#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/area/DamagingCircleAbilityBehavior.h"
#include "game/gameplay/combat/Effect.h"
#include "game/save/NameHash.h"

#include <cstdint>
#include <memory>

namespace Fernhollow::Abilities {

// One authored level of the TimeGazer ability; values are absolute for that level.
class TimeGazerAbilityLevel : public AbilityLevel {
public:
    float fieldRadius = 0.5f;
    float slowDownMultiplier = 0.5f;
    float damage = 1.0f;
    float damageCooldown = 0.5f; // seconds

    // Every authored field, by name, for the level reader.
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("fieldRadius", fieldRadius);
        visit("slowDownMultiplier", slowDownMultiplier);
        visit("damage", damage);
        visit("damageCooldown", damageCooldown);
    }
};

// The TimeGazer ability's data asset; the class fixes its type.
class TimeGazerAbilityData : public GenericAbilityData<TimeGazerAbilityLevel> {
public:
    TimeGazerAbilityData() : GenericAbilityData(AbilityType::TimeGazer, false) {}
};

// The time gazer: the guardian eye's circle, which also slows every enemy
// inside it. One effect object is shared by all of them, so an enemy never
// holds it twice.
class TimeZoneAbilityBehavior : public DamagingCircleAbilityBehavior<TimeGazerAbilityData, TimeGazerAbilityLevel> {
public:
    static constexpr std::int32_t TIME_GAZER_HASH = Save::NameHash("Time Gazer");

    // The trigger and the circle's graphic.
    void BuildParts() override;
    // The slow is the acquired level's; later levels keep it.
    void Init(AbilityData& abilityData, int level) override;

    const std::shared_ptr<Effect>& SlowDownEffect() const { return slowDownEffect; }

protected:
    std::int32_t SoundHash() const override { return TIME_GAZER_HASH; }
    bool SoundsInLatePass() const override { return true; }
    void OnEnemyEntered(Enemy::EnemyBehavior& enemy) override;
    void OnEnemyLeft(Enemy::EnemyBehavior& enemy) override;

private:
    std::shared_ptr<Effect> slowDownEffect = std::make_shared<Effect>(EffectType::Speed, 1.0f);
};

} // namespace Fernhollow::Abilities
