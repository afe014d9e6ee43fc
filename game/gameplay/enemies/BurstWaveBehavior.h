#pragma once

#include "game/gameplay/enemies/WaveBehavior.h"

#include <cstddef>
#include <vector>

namespace Fernhollow::Enemy {

// A fixed number of equal bursts spread evenly over the clip; the first comes
// on the first frame after the clip starts, and bursts a slow frame skipped
// all come at once.
class BurstWaveBehavior : public WaveBehavior {
public:
    struct Burst {
        float time = 0.0f;
        int count = 0;
    };

    int BurstCount() const { return burstCount; }
    void SetBurstCount(int value) { burstCount = value; }
    // The bursts still to come.
    std::vector<Burst> PendingBursts() const;

    void OnClipStart(double localTime, double duration) override;
    void OnClipFrame(double localTime, double duration) override;

private:
    int burstCount = 1;
    std::vector<Burst> schedule;
    std::size_t next = 0;
};

} // namespace Fernhollow::Enemy
