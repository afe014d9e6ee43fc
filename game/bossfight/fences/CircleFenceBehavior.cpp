/*
 * Places links evenly round a circle and tests or picks points inside it. The radius in force is
 * kept apart from the authored one: an override set before SpawnFence shapes that ring, and
 * RemoveFence restores the authored value. The link count is worked out again with each change of
 * radius.
 */
#include "game/bossfight/fences/CircleFenceBehavior.h"

#include "engine/core/Random.h"
#include "game/common/helpers/VectorExtensions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Fernhollow::Bossfight {

using Engine::Core::Random;
using Engine::Core::Vector2;

namespace {

std::int32_t CircleLinks(float radius, float linkDistance)
{
    // Rounded up so the gaps stay within linkDistance: radius 5 at distance 1 gives 31.4, so 32
    // links.
    return static_cast<std::int32_t>(std::ceil(radius * 2.0f * std::numbers::pi_v<float> / linkDistance));
}

} // namespace

void CircleFenceBehavior::Init()
{
    currentRadius = radius;
    // Set before the base Init, which sizes the pool from it.
    fencePoolSize = CircleLinks(radius, linkDistance);
    BossFenceBehavior::Init();
}

void CircleFenceBehavior::SpawnFence(Vector2 value)
{
    BossFenceBehavior::SpawnFence(value);
    for (std::int32_t i = 0; i < fencePoolSize; ++i) {
        const Vector2 direction = Extensions::VectorExtensions::Rotate(
            {0.0f, 1.0f}, 360.0f / static_cast<float>(fencePoolSize) * static_cast<float>(i));
        PlaceLink(center + direction * currentRadius);
    }
}

void CircleFenceBehavior::RemoveFence()
{
    BossFenceBehavior::RemoveFence();
    ResetRadiusOverride();
}

bool CircleFenceBehavior::ValidatePosition(Vector2 position, Vector2 offset) const
{
    // The larger offset component shrinks the whole circle, and a point exactly on the limit is
    // outside.
    return Vector2::Distance(center, position) < currentRadius - std::max(offset.x, offset.y);
}

Vector2 CircleFenceBehavior::GetRandomPointInside(float offset) const
{
    return center + Random::InsideUnitCircle() * (currentRadius - offset);
}

void CircleFenceBehavior::SetRadiusOverride(float value)
{
    currentRadius = value;
    fencePoolSize = CircleLinks(value, linkDistance);
}

} // namespace Fernhollow::Bossfight
