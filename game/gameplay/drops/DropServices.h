#pragma once

#include "engine/core/Ref.h"

#include <functional>

namespace Fernhollow::Enemy {
class EnemiesSpawner;
}

namespace Fernhollow::Drops {

// The calls pickups make into in-run services that live elsewhere in the
// game scene. Each is one function here, so wiring the stage controller's
// registry in later touches only this file.
class DropServices {
public:
    // The stage's spawner (the bomb hits every enemy through it): the one set
    // here, else the enemies' own; none without either.
    static Enemy::EnemiesSpawner* Spawner();
    static void SetSpawner(Enemy::EnemiesSpawner* value);

    static void Reset();

private:
    static inline Engine::Core::Ref<Enemy::EnemiesSpawner> spawner;
};

} // namespace Fernhollow::Drops
