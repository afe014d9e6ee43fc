#include "game/gameplay/field/VerticalFieldBehavior.h"

#include "engine/core/Random.h"
#include "game/gameplay/field/FenceShapes.h"
#include "game/gameplay/field/IBossFenceBehavior.h"
#include "game/gameplay/player/CameraManager.h"

namespace Fernhollow::Field {

using Engine::Core::Random;
using Engine::Core::Vector2;

CorridorFieldBehavior::Sides VerticalFieldBehavior::BorderSides() const
{
    return {&data.leftBorder, LEFT_POOL_NAME, {-1.0f, 0.0f}, &data.rightBorder, RIGHT_POOL_NAME, {1.0f, 0.0f}};
}

Vector2 VerticalFieldBehavior::ForwardStep(Vector2 size) const { return {0.0f, size.y}; }
bool VerticalFieldBehavior::FrontNeedsChunk(const StageChunkBehavior& front) const { return front.HasEmptyTop(); }
bool VerticalFieldBehavior::BackNeedsChunk(const StageChunkBehavior& back) const { return back.HasEmptyBottom(); }
Vector2 VerticalFieldBehavior::RestartPosition() const { return {FirstChunkPosition().x, PlayerPosition().y}; }

bool VerticalFieldBehavior::ValidatePosition(Vector2 position) const
{
    const float x = FirstChunkPosition().x;
    const float half = ChunkSize().x * 0.5f;
    return x - half <= position.x && position.x <= x + half;
}

Vector2 VerticalFieldBehavior::ClampPosition(Vector2 position, float margin) const
{
    position.x = ClampAcross(position.x, FirstChunkPosition().x, ChunkSize().x * 0.5f, margin);
    return position;
}

Vector2 VerticalFieldBehavior::GetRandomPositionOnBorder()
{
    const float half = ChunkSize().x * 0.5f;
    const float x = FirstChunkPosition().x + Random::Range(-half, half);
    const float reach = Gameplay::CameraManager::HalfHeight() * BORDER_SPAWN_FACTOR;
    const float y = PlayerPosition().y + (Random::Range(0, 2) == 0 ? -reach : reach);
    return {x, y};
}

bool VerticalFieldBehavior::IsPointOutsideRight(Vector2 point, float& distance) const
{
    const float right = FirstChunkPosition().x + ChunkSize().x * 0.5f;
    distance = point.x > right ? point.x - right : 0.0f;
    return point.x > right;
}

bool VerticalFieldBehavior::IsPointOutsideLeft(Vector2 point, float& distance) const
{
    const float left = FirstChunkPosition().x - ChunkSize().x * 0.5f;
    distance = point.x < left ? left - point.x : 0.0f;
    return point.x < left;
}

// The corridor has no end upwards or downwards.
bool VerticalFieldBehavior::IsPointOutsideTop(Vector2 point, float& distance) const
{
    (void)point;
    distance = 0.0f;
    return false;
}

bool VerticalFieldBehavior::IsPointOutsideBottom(Vector2 point, float& distance) const
{
    (void)point;
    distance = 0.0f;
    return false;
}

Vector2 VerticalFieldBehavior::GetBossSpawnPosition(IBossFenceBehavior* fence, Vector2 offset)
{
    const Vector2 p = PlayerPosition();
    const float width = ChunkSize().x;
    const float y = p.y + offset.y;
    if (auto* circle = dynamic_cast<ICircleFence*>(fence)) {
        if (circle->Radius() < width * 0.5f) {
            circle->SetRadiusOverride(width * 0.5f * FENCE_SPAN_FACTOR);
        }
        // Keep the player inside the arena that closes around him.
        return Vector2::Distance({0.0f, y}, p) < circle->Radius() ? Vector2{0.0f, y} : Vector2{0.0f, p.y};
    }
    if (auto* rect = dynamic_cast<IRectFence*>(fence)) {
        if (rect->Width() < width) {
            rect->SetSizeOverride(width * FENCE_SPAN_FACTOR, rect->Height());
        }
        return {0.0f, y};
    }
    return {p.x + offset.x, y};
}

} // namespace Fernhollow::Field
