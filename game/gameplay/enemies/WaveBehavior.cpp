/*
 * Fetches the current spawner on each call instead of storing a pointer.
 */
#include "game/gameplay/enemies/WaveBehavior.h"

#include "game/gameplay/enemies/EnemyServices.h"

namespace Fernhollow::Enemy {

EnemiesSpawner* WaveBehavior::Spawner() { return EnemyServices::Spawner(); }

} // namespace Fernhollow::Enemy
