/*
 * Answers each strike with a ring of pooled balls, evenly spaced around the struck point from a
 * random starting angle. The balls stay referenced here, so they can be listed while active and
 * cleared together.
 */
#include "game/abilities/area/ThunderRingAbility.h"

#include "engine/core/Random.h"
#include "game/abilities/area/AreaTemplates.h"

namespace Fernhollow::Abilities {

std::vector<SimplePlayerProjectileBehavior*> ThunderRingAbilityBehavior::Balls() const
{
    std::vector<SimplePlayerProjectileBehavior*> live;
    for (const auto& ref : balls) {
        if (SimplePlayerProjectileBehavior* ball = ref.Get(); ball != nullptr && ball->GetGameObject()->ActiveSelf()) {
            live.push_back(ball);
        }
    }
    return live;
}

void ThunderRingAbilityBehavior::OnStruck(Engine::Core::Vector2 at, Enemy::EnemyBehavior* target)
{
    (void)target;
    Pool::PoolsManager* pools = StageController::PoolsManager();
    if (pools == nullptr) {
        return;
    }
    // Finished balls are dropped before new ones are taken, so a ball the pool hands out again
    // isn't listed twice.
    std::erase_if(balls, [](const auto& ref) { return !ref || !ref->GetGameObject()->ActiveSelf(); });
    const int count = Level().ballLightningCount;
    const float start = Engine::Core::Random::Range(0.0f, 180.0f);
    for (int k = 0; k < count; ++k) {
        auto* ball = pools->GetEntity<SimplePlayerProjectileBehavior>(BALL_POOL_NAME);
        // Without a ball the ring stays partial; those already launched keep flying.
        if (ball == nullptr) {
            return;
        }
        // With count 4 and start 10 the angles are 100, 190, 280 and 370 degrees. A count of zero
        // never reaches this division.
        const float angle = start + 360.0f / static_cast<float>(count) * static_cast<float>(k + 1);
        ball->Init(at, AreaTemplates::UpRotated(angle));
        ball->KickBack = false;
        ball->Source = AbilityType::ThunderRing;
        ball->DamageMultiplier = Level().ballDamage;
        balls.push_back(ball->SelfRef<SimplePlayerProjectileBehavior>());
    }
}

void ThunderRingAbilityBehavior::PutAwayShots()
{
    for (SimplePlayerProjectileBehavior* ball : Balls()) {
        ball->Clear();
    }
    balls.clear();
}

} // namespace Fernhollow::Abilities
