#include "game/gameplay/enemies/MaintainWaveBehavior.h"

#include "game/gameplay/enemies/EnemiesSpawner.h"

namespace Fernhollow::Enemy {

MaintainWaveBehavior::MaintainWaveBehavior() : counter(std::make_shared<Counter>()) {}

void MaintainWaveBehavior::OnClipStart(double localTime, double duration)
{
    (void)localTime;
    (void)duration;
    keepAliveCount = EnemiesCount();
    counter->alive = 0;
}

void MaintainWaveBehavior::OnClipFrame(double localTime, double duration)
{
    (void)localTime;
    (void)duration;
    if (counter->alive >= keepAliveCount) {
        return;
    }
    if (EnemiesSpawner* spawner = Spawner()) {
        std::weak_ptr<Counter> weak = counter;
        // The spawner drops the subscription when it fires (once per life).
        spawner->Spawn(GetEnemyType(), GetWaveOverride(), CircularSpawn(), keepAliveCount - counter->alive,
                       [weak](EnemyBehavior*) {
                           if (auto c = weak.lock()) {
                               --c->alive;
                           }
                       });
    }
    // Also when fewer came: the wave waits for its own deaths before asking again.
    counter->alive = keepAliveCount;
}

} // namespace Fernhollow::Enemy
