#pragma once

#include "game/gameplay/enemies/WaveBehavior.h"

#include <memory>

namespace Fernhollow::Enemy {

class EnemyBehavior;

// Keeps a headcount alive for the clip's length: every frame it tops its own
// enemies up to EnemiesCount; each of them lowers the count when it dies. A
// shortfall at the spawner's cap is not retried until its own enemies die.
class MaintainWaveBehavior : public WaveBehavior {
public:
    MaintainWaveBehavior();

    int KeepAliveCount() const { return keepAliveCount; }
    int AliveEnemiesCounter() const { return counter->alive; }

    void OnClipStart(double localTime, double duration) override;
    void OnClipFrame(double localTime, double duration) override;

private:
    // Shared with the death handlers of its enemies, which outlive a rebuilt timeline.
    struct Counter {
        int alive = 0;
    };

    int keepAliveCount = -1;
    std::shared_ptr<Counter> counter;
};

} // namespace Fernhollow::Enemy
