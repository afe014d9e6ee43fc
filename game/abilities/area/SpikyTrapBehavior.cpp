/*
 * Adds a ring of spikes to the mine's explosion. SetData keeps the spike numbers and then arms the
 * mine; the base class calls OnExploded once its blast damage is dealt, and the spikes are sent
 * out from there.
 */
#include "game/abilities/area/SpikyTrapBehavior.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/abilities/area/AreaTemplates.h"
#include "game/abilities/area/SpikyTrapAbility.h"
#include "game/abilities/projectiles/SimplePlayerProjectileBehavior.h"
#include "game/common/pools/PoolsManager.h"
#include "game/run/StageController.h"

namespace Fernhollow::Abilities {

void SpikyTrapBehavior::SetData(const SpikyTrapAbilityLevel& level, const std::string& pool)
{
    spikesPool = pool;
    spikesCount = level.spikesCount;
    spikeDamageMultiplier = level.spikeDamage;
    Arm(level.mineSize, level.mineTriggerRadius, level.damage, level.mineDamageRadius, level.mineLifetime);
}

void SpikyTrapBehavior::OnExploded()
{
    Pool::PoolsManager* pools = StageController::PoolsManager();
    if (pools == nullptr || spikesCount <= 0) {
        return;
    }
    const Engine::Core::Vector2 at = GetTransform()->Position().XY();
    const float start = Engine::Core::Random::Range(0.0f, 180.0f);
    for (int k = 0; k < spikesCount; ++k) {
        auto* spike = pools->GetEntity<SimplePlayerProjectileBehavior>(spikesPool);
        if (spike == nullptr) {
            // A pool with nothing to give ends the ring early; the spikes already sent fly on.
            return;
        }
        // The random start turns the whole ring: with 6 spikes and a start of 30, the angles run
        // 90, 150 and on to 390, which is 30 again.
        const float angle = start + 360.0f / static_cast<float>(spikesCount) * static_cast<float>(k + 1);
        spike->Init(at, AreaTemplates::UpRotated(angle));
        spike->KickBack = false;
        spike->Source = AbilityType::SpikyTrap;
        spike->DamageMultiplier = spikeDamageMultiplier;
    }
}

} // namespace Fernhollow::Abilities
