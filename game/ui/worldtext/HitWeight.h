#pragma once

namespace Fernhollow::UI {

// Tells a heavy hit from the player's usual ones: a hit well above a running
// average of the run's recent hits. Early kills of weak enemies are the
// usual hit, so they stay ordinary; the first hits of a run only set the
// average; and heavy hits are rationed, so one big blow across a crowd
// marks a few numbers, not all of them.
class HitWeight {
public:
    // Heavy from this many times the usual hit.
    static constexpr float HEAVY_FACTOR = 2.5f;
    // Hits that only teach the average what usual is.
    static constexpr int WARM_UP_HITS = 20;
    // Each hit moves the average by this share of the difference, once warmed up.
    static constexpr float AVERAGE_WEIGHT = 1.0f / 32.0f;
    // A huge hit (a revive's blast) counts as at most this many usual hits,
    // so it does not make every later hit look small.
    static constexpr float OUTLIER_CAP = 4.0f;
    // Heavy hits held at most, and earned per second of game time.
    static constexpr float HEAVY_BUDGET = 3.0f;
    static constexpr float HEAVY_REFILL = 3.0f;

    // Counts the hit into the average; whether it was heavy. `now` in game seconds.
    bool Weigh(float damage, double now);
    // What a hit is worth, judged by the hits so far (0 before the first).
    float UsualHit() const { return average; }
    int Hits() const { return hits; }

private:
    float average = 0.0f;
    int hits = 0;
    float budget = HEAVY_BUDGET;
    double budgetTime = 0.0;
};

} // namespace Fernhollow::UI
