/*
 * Looks up the level event and the nearest enemy afresh on each call and keeps no service pointer
 * between calls. The two hooks are static, so they hold for the whole process until replaced or
 * cleared by Reset.
 */
#include "game/abilities/AbilityServices.h"

#include "game/run/StageController.h"
#include "game/gameplay/drops/ExperienceManager.h"
#include "game/gameplay/enemies/EnemiesSpawner.h"
#include "game/gameplay/enemies/EnemyBehavior.h"

namespace Fernhollow::Abilities {

Engine::Core::Event<int>* AbilityServices::XpLevelChanged()
{
    if (xpLevelEvent) {
        return xpLevelEvent();
    }
    if (Drops::ExperienceManager* experience = StageController::ExperienceManager()) {
        return &experience->onXpLevelChanged;
    }
    return nullptr;
}

std::optional<Engine::Core::Vector2> AbilityServices::ClosestEnemyCenter(Engine::Core::Vector2 point)
{
    // A hook that is set has the last word: its nullopt is returned as it is and the spawner is
    // not asked.
    if (closestEnemy) {
        return closestEnemy(point);
    }
    if (Enemy::EnemiesSpawner* spawner = StageController::EnemiesSpawner()) {
        if (const Enemy::EnemyBehavior* enemy = spawner->GetClosestEnemy(point)) {
            return enemy->Center();
        }
    }
    return std::nullopt;
}

void AbilityServices::Reset()
{
    xpLevelEvent = nullptr;
    closestEnemy = nullptr;
}

} // namespace Fernhollow::Abilities
