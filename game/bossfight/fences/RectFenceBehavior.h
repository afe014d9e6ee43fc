/*
 * Declares a rectangular fence with an authored size and a separate size in force. Spawning, the
 * inside test and random points work from derived counts and half sizes, which SetSizeOverride
 * refreshes together.
 */
#pragma once

#include "game/bossfight/fences/BossFenceBehavior.h"
#include "game/gameplay/field/FenceShapes.h"

namespace Fernhollow::Bossfight {

// A rectangular arena.
class RectFenceBehavior : public BossFenceBehavior, public Field::IRectFence {
public:
    // Authored.
    float width = 10.0f;
    float height = 8.0f;

    void Init() override;
    void SpawnFence(Engine::Core::Vector2 center) override;
    void RemoveFence() override;
    bool ValidatePosition(Engine::Core::Vector2 position, Engine::Core::Vector2 offset) const override;
    Engine::Core::Vector2 GetRandomPointInside(float offset) const override;

    // A corridor may stretch the arena to fit; the link count stays.
    void SetSizeOverride(float newWidth, float newHeight) override;
    void ResetSizeOverride() { SetSizeOverride(width, height); }
    float Width() const override { return currentWidth; }
    float Height() const override { return currentHeight; }
    std::int32_t HorizontalCount() const { return horizontalCount; }
    std::int32_t VerticalCount() const { return verticalCount; }

private:
    // Holds an override until ResetSizeOverride puts the authored size back.
    float currentWidth = 10.0f;
    float currentHeight = 8.0f;
    // Both counts stay 0 until Init or an override computes them, and with 0 SpawnFence places no
    // links.
    std::int32_t horizontalCount = 0;
    std::int32_t verticalCount = 0;
    // Distance from the centre to a side, so it must change whenever the current size does.
    float halfWidth = 5.0f;
    float halfHeight = 4.0f;
};

} // namespace Fernhollow::Bossfight
