#include "game/gameplay/field/HorizontalFieldBehavior.h"

#include "game/gameplay/field/FenceShapes.h"
#include "game/gameplay/field/IBossFenceBehavior.h"

#include <cmath>

namespace Fernhollow::Field {

using Engine::Core::Vector2;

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
