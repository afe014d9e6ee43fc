#include "game/gameplay/field/HorizontalFieldBehavior.h"

#include "engine/core/Random.h"
#include "game/gameplay/field/FenceShapes.h"
#include "game/gameplay/field/IBossFenceBehavior.h"
#include "game/gameplay/player/CameraManager.h"

#include <cmath>

namespace Fernhollow::Field {

using Engine::Core::Random;
using Engine::Core::Vector2;

CorridorFieldBehavior::Sides HorizontalFieldBehavior::BorderSides() const
{
    return {&data.topBorder, TOP_POOL_NAME, {0.0f, 1.0f}, &data.bottomBorder, BOTTOM_POOL_NAME, {0.0f, -1.0f}};
}

Vector2 HorizontalFieldBehavior::ForwardStep(Vector2 size) const { return {size.x, 0.0f}; }
bool HorizontalFieldBehavior::FrontNeedsChunk(const StageChunkBehavior& front) const { return front.HasEmptyRight(); }
bool HorizontalFieldBehavior::BackNeedsChunk(const StageChunkBehavior& back) const { return back.HasEmptyLeft(); }
Vector2 HorizontalFieldBehavior::RestartPosition() const { return {PlayerPosition().x, FirstChunkPosition().y}; }

bool HorizontalFieldBehavior::ValidatePosition(Vector2 position) const
{
    const float y = FirstChunkPosition().y;
    const float half = ChunkSize().y * 0.5f;
    return y - half <= position.y && position.y <= y + half;
}

Vector2 HorizontalFieldBehavior::ClampPosition(Vector2 position, float margin) const
{
    position.y = ClampAcross(position.y, FirstChunkPosition().y, ChunkSize().y * 0.5f, margin);
    return position;
}

Vector2 HorizontalFieldBehavior::GetRandomPositionOnBorder()
{
    const float half = ChunkSize().y * 0.5f;
    const float y = FirstChunkPosition().y + Random::Range(-half, half);
    const float reach = Gameplay::CameraManager::HalfWidth() * BORDER_SPAWN_FACTOR;
    const float x = PlayerPosition().x + (Random::Range(0, 2) == 0 ? -reach : reach);
    return {x, y};
}

bool HorizontalFieldBehavior::IsPointOutsideTop(Vector2 point, float& distance) const
{
    const float top = FirstChunkPosition().y + ChunkSize().y * 0.5f;
    distance = point.y > top ? point.y - top : 0.0f;
    return point.y > top;
}

bool HorizontalFieldBehavior::IsPointOutsideBottom(Vector2 point, float& distance) const
{
    const float bottom = FirstChunkPosition().y - ChunkSize().y * 0.5f;
    distance = point.y < bottom ? bottom - point.y : 0.0f;
    return point.y < bottom;
}

// The corridor has no end to either side.
bool HorizontalFieldBehavior::IsPointOutsideRight(Vector2 point, float& distance) const
{
    (void)point;
    distance = 0.0f;
    return false;
}

bool HorizontalFieldBehavior::IsPointOutsideLeft(Vector2 point, float& distance) const
{
    (void)point;
    distance = 0.0f;
    return false;
}

Vector2 HorizontalFieldBehavior::GetBossSpawnPosition(IBossFenceBehavior* fence, Vector2 offset)
{
    const Vector2 p = PlayerPosition();
    const float height = ChunkSize().y;
    if (auto* circle = dynamic_cast<ICircleFence*>(fence)) {
        // Wider than the corridor, so the arena's links above and below it
        // are left out and two arcs close it at the sides.
        if (circle->Radius() < height * 0.5f) {
            circle->SetRadiusOverride(height * 0.5f * FENCE_SPAN_FACTOR);
        }
        return std::abs(offset.y - p.y) < circle->Radius() ? Vector2{p.x, offset.y} : Vector2{p.x, 0.0f};
    }
    if (auto* rect = dynamic_cast<IRectFence*>(fence)) {
        if (rect->Height() < height) {
            rect->SetSizeOverride(rect->Width(), height * FENCE_SPAN_FACTOR);
        }
        return {p.x, 0.0f};
    }
    return p + offset;
}

} // namespace Fernhollow::Field
