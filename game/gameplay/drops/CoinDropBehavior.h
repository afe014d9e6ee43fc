#pragma once

#include "game/gameplay/drops/DropBehavior.h"

#include <cstdint>

namespace Fernhollow::Drops {

// The coin: gold into the run's purse, the player's gold multiplier applied.
class CoinDropBehavior : public DropBehavior {
public:
    // Authored.
    std::int32_t amount = 1;

    static float LeftoverDifference() { return leftoverDifference; }
    static void SetLeftoverDifference(float value) { leftoverDifference = value; }

    void OnPickedUp() override;

private:
    // Fractions of coins left by the multiplier; carried for the whole process.
    static inline float leftoverDifference = 0.0f;
};

} // namespace Fernhollow::Drops
