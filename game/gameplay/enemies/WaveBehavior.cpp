/*
 * Fetches the spawner from the stage controller on each call instead of keeping a pointer to it.
 */
#include "game/gameplay/enemies/WaveBehavior.h"

#include "game/run/StageController.h"

namespace Fernhollow::Enemy {

EnemiesSpawner* WaveBehavior::Spawner() { return StageController::EnemiesSpawner(); }

} // namespace Fernhollow::Enemy
