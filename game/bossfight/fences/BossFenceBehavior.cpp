#include "game/bossfight/fences/BossFenceBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/common/helpers/VectorExtensions.h"
#include "game/gameplay/field/StageFieldManager.h"
#include "game/run/StageController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Fernhollow::Bossfight {

using Engine::Core::Random;
using Engine::Core::Vector2;

namespace {

std::int32_t RoundHalfEven(float value) { return static_cast<std::int32_t>(std::nearbyint(value)); }

std::int32_t CircleLinks(float radius, float linkDistance)
{
    return static_cast<std::int32_t>(std::ceil(radius * 2.0f * std::numbers::pi_v<float> / linkDistance));
}

} // namespace

void BossFenceBehavior::Init()
{
    fencePoolSize = std::max<std::int32_t>(fencePoolSize, 1);
    fenceLinkPool = std::make_unique<Pool::PoolObject>(fenceLink, fencePoolSize);
}

void BossFenceBehavior::SpawnFence(Vector2 value)
{
    center = value;
    fenceLinks.clear();
}

void BossFenceBehavior::PlaceLink(Vector2 point)
{
    const Field::StageFieldManager* field = StageController::FieldManager();
    if (field != nullptr && !field->ValidatePosition(point, {}, false)) {
        return;
    }
    if (!fenceLinkPool) {
        return;
    }
    Engine::Core::GameObject* link = fenceLinkPool->GetEntity();
    if (link == nullptr) {
        return;
    }
    link->GetTransform()->SetPosition({point.x, point.y, 0.0f});
    link->GetTransform()->SetRotation(0.0f);
    fenceLinks.push_back(link->SelfRef());
}

void BossFenceBehavior::RemoveFence()
{
    if (fenceLinkPool) {
        fenceLinkPool->DisableAllEntities();
    }
    fenceLinks.clear();
}

std::size_t BossFenceBehavior::LinkCount() const
{
    return static_cast<std::size_t>(
        std::count_if(fenceLinks.begin(), fenceLinks.end(), [](const auto& link) { return link && link->ActiveSelf(); }));
}

std::vector<Vector2> BossFenceBehavior::LinkPositions() const
{
    std::vector<Vector2> points;
    for (const auto& link : fenceLinks) {
        if (const Engine::Core::GameObject* object = link.Get(); object != nullptr && object->ActiveSelf()) {
            points.push_back(object->GetTransform()->Position().XY());
        }
    }
    return points;
}

Vector2 BossFenceBehavior::GetIntersectionPoint(Vector2 start, Vector2 end, Vector2 offset) const
{
    // The last point of the segment still inside, found by halving.
    if (!ValidatePosition(start, offset)) {
        return start;
    }
    if (ValidatePosition(end, offset)) {
        return end;
    }
    Vector2 inside = start;
    Vector2 outside = end;
    for (int i = 0; i < 24; ++i) {
        const Vector2 middle = (inside + outside) * 0.5f;
        (ValidatePosition(middle, offset) ? inside : outside) = middle;
    }
    return inside;
}

void CircleFenceBehavior::Init()
{
    currentRadius = radius;
    fencePoolSize = CircleLinks(radius, linkDistance);
    BossFenceBehavior::Init();
}

void CircleFenceBehavior::SpawnFence(Vector2 value)
{
    BossFenceBehavior::SpawnFence(value);
    for (std::int32_t i = 0; i < fencePoolSize; ++i) {
        const Vector2 direction =
            Extensions::VectorExtensions::Rotate({0.0f, 1.0f}, 360.0f / static_cast<float>(fencePoolSize) * static_cast<float>(i));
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

void RectFenceBehavior::Init()
{
    SetSizeOverride(width, height);
    fencePoolSize = 2 * (horizontalCount + verticalCount);
    BossFenceBehavior::Init();
}

void RectFenceBehavior::SetSizeOverride(float newWidth, float newHeight)
{
    currentWidth = newWidth;
    currentHeight = newHeight;
    horizontalCount = RoundHalfEven(currentWidth / linkDistance);
    verticalCount = RoundHalfEven(currentHeight / linkDistance);
    halfWidth = currentWidth / 2.0f;
    halfHeight = currentHeight / 2.0f;
}

void RectFenceBehavior::SpawnFence(Vector2 value)
{
    BossFenceBehavior::SpawnFence(value);
    for (std::int32_t i = 0; i < horizontalCount; ++i) {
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
    return center.x - (halfWidth - offset.x) <= p.x && p.x <= center.x + (halfWidth - offset.x) &&
           center.y - (halfHeight - offset.y) <= p.y && p.y <= center.y + (halfHeight - offset.y);
}

Vector2 RectFenceBehavior::GetRandomPointInside(float offset) const
{
    return {center.x + (halfWidth - offset) * Random::Range(-1.0f, 1.0f),
            center.y + (halfHeight - offset) * Random::Range(-1.0f, 1.0f)};
}

} // namespace Fernhollow::Bossfight
