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

    // Ability manager: grant a chest's abilities and open the chest window.
    // Without a hook the chest is logged and nothing opens.
    static void ShowChest();
    static void SetShowChestHook(std::function<void()> hook) { showChest = std::move(hook); }

    static void Reset();

private:
    static inline Engine::Core::Ref<Enemy::EnemiesSpawner> spawner;
    static inline std::function<void()> showChest;
};

} // namespace Fernhollow::Drops
