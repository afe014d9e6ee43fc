/*
 * Keeps the links of one fence in a pool and in a list of references, while the derived shapes
 * decide where the links stand. Init builds the pool from a size the shape has already worked out.
 * The base SpawnFence then sets the centre and empties the list, so a shape calls it first and
 * passes its points to PlaceLink afterwards. RemoveFence disables the links and forgets them.
 */
#include "game/bossfight/fences/BossFenceBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/gameplay/field/StageFieldManager.h"
#include "game/run/StageController.h"

#include <algorithm>

namespace Fernhollow::Bossfight {

using Engine::Core::Vector2;

void BossFenceBehavior::Init()
{
    // A shape whose count comes to 0, such as a circle of radius 0, still gets a pool of one.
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
    // With no field manager the point counts as accepted.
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
    return static_cast<std::size_t>(std::count_if(fenceLinks.begin(), fenceLinks.end(),
                                                  [](const auto& link) { return link && link->ActiveSelf(); }));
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
        // A start that is already outside comes back unchanged, so the result is not sure to be
        // inside.
        return start;
    }
    if (ValidatePosition(end, offset)) {
        return end;
    }
    Vector2 inside = start;
    Vector2 outside = end;
    // Here inside has passed ValidatePosition and outside has failed it, and each halving keeps
    // that true; 24 of them narrow a 10-unit segment to about 0.0000006 units.
    for (int i = 0; i < 24; ++i) {
        const Vector2 middle = (inside + outside) * 0.5f;
        (ValidatePosition(middle, offset) ? inside : outside) = middle;
    }
    return inside;
}

} // namespace Fernhollow::Bossfight
