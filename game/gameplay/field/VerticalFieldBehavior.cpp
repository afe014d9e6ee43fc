/*
 * Picks where a boss appears in the vertical corridor and widens a fence narrower than the chunk
 * first.
 */
#include "game/gameplay/field/VerticalFieldBehavior.h"

#include "game/gameplay/field/FenceShapes.h"
#include "game/gameplay/field/IBossFenceBehavior.h"

namespace Fernhollow::Field {

using Engine::Core::Vector2;

Vector2 VerticalFieldBehavior::GetBossSpawnPosition(IBossFenceBehavior* fence, Vector2 offset)
{
    const Vector2 p = PlayerPosition();
    const float width = ChunkSize().x;
    const float y = p.y + offset.y;
    if (auto* circle = dynamic_cast<ICircleFence*>(fence)) {
        // For a chunk 10 wide, a radius under 5 is overridden with 5 * FENCE_SPAN_FACTOR; this
        // precedes the distance test, which reads Radius() again.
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
    // A null fence also lands here, since both casts give null.
    return {p.x + offset.x, y};
}

} // namespace Fernhollow::Field
