#include "game/ui/worldtext/HitWeight.h"

#include <algorithm>

namespace Fernhollow::UI {

bool HitWeight::Weigh(float damage, double now)
{
    if (!(damage > 0.0f)) {
        return false;
    }
    budget = std::min(HEAVY_BUDGET, budget + static_cast<float>(now - budgetTime) * HEAVY_REFILL);
    budgetTime = now;
    const bool heavy = hits >= WARM_UP_HITS && damage >= HEAVY_FACTOR * average && budget >= 1.0f;
    if (heavy) {
        budget -= 1.0f;
    }
    // A plain mean over the first hits, then a running average of recent ones.
    ++hits;
    const float weight = std::max(AVERAGE_WEIGHT, 1.0f / static_cast<float>(hits));
    const float counted = hits > 1 ? std::min(damage, OUTLIER_CAP * average) : damage;
    average += (counted - average) * weight;
    return heavy;
}

} // namespace Fernhollow::UI
