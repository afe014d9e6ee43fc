/*
 * Lines the four sides of a rectangle with links and tests or picks points inside it.
 * SetSizeOverride derives the counts and half sizes that the other methods read, so Init calls it
 * before sizing the pool, and RemoveFence goes through it again to return to the authored size. An
 * override has to come before the SpawnFence it is meant for.
 */
#include "game/bossfight/fences/RectFenceBehavior.h"

#include "engine/core/Random.h"

#include <cmath>

namespace Fernhollow::Bossfight {

using Engine::Core::Random;
using Engine::Core::Vector2;

namespace {

// Under the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes
// 4.
std::int32_t RoundHalfEven(float value) { return static_cast<std::int32_t>(std::nearbyint(value)); }

} // namespace

void RectFenceBehavior::Init()
{
    SetSizeOverride(width, height);
    // Each step of width or height needs a link on two opposite sides: 10 by 8 at distance 1 gives
    // 2 * (10 + 8) = 36.
    fencePoolSize = 2 * (horizontalCount + verticalCount);
    BossFenceBehavior::Init();
}

void RectFenceBehavior::SetSizeOverride(float newWidth, float newHeight)
{
    currentWidth = newWidth;
    currentHeight = newHeight;
    // These counts steer the loops in SpawnFence; fencePoolSize is not changed here.
    horizontalCount = RoundHalfEven(currentWidth / linkDistance);
    verticalCount = RoundHalfEven(currentHeight / linkDistance);
    halfWidth = currentWidth / 2.0f;
    halfHeight = currentHeight / 2.0f;
}

void RectFenceBehavior::SpawnFence(Vector2 value)
{
    BossFenceBehavior::SpawnFence(value);
    for (std::int32_t i = 0; i < horizontalCount; ++i) {
        // For a width of 10 at distance 1, x runs from 5 left of the centre to 4 right of it.
        const float x = center.x + linkDistance * static_cast<float>(i) - halfWidth;
        PlaceLink({x, center.y + halfHeight});
        PlaceLink({x, center.y - halfHeight});
    }
    for (std::int32_t i = 0; i < verticalCount; ++i) {
        const float y = center.y + linkDistance * static_cast<float>(i) - halfHeight;
        PlaceLink({center.x - halfWidth, y});
        PlaceLink({center.x + halfWidth, y});
    }
}

void RectFenceBehavior::RemoveFence()
{
    BossFenceBehavior::RemoveFence();
    ResetSizeOverride();
}

bool RectFenceBehavior::ValidatePosition(Vector2 p, Vector2 offset) const
{
    // Points on the edge count as inside, and each axis is narrowed by its own offset.
    return center.x - (halfWidth - offset.x) <= p.x && p.x <= center.x + (halfWidth - offset.x) &&
        center.y - (halfHeight - offset.y) <= p.y && p.y <= center.y + (halfHeight - offset.y);
}

Vector2 RectFenceBehavior::GetRandomPointInside(float offset) const
{
    return {center.x + (halfWidth - offset) * Random::Range(-1.0f, 1.0f),
            center.y + (halfHeight - offset) * Random::Range(-1.0f, 1.0f)};
}

} // namespace Fernhollow::Bossfight
