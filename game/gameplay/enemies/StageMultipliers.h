#pragma once

#include "game/run/StageController.h"

namespace Fernhollow::Enemy {

// The played stage's multiplier of enemy and boss attack damage; 1 without a stage.
inline float StageEnemyDamageMultiplier()
{
    const auto& stage = StageController::Stage();
    return stage ? stage->EnemyDamage() : 1.0f;
}

} // namespace Fernhollow::Enemy
