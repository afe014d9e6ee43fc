/*
 * Declares a circular fence that keeps its authored radius apart from the radius in force, so that
 * a temporary override can be undone.
 */
#pragma once

#include "game/bossfight/fences/BossFenceBehavior.h"
#include "game/gameplay/field/FenceShapes.h"

namespace Fernhollow::Bossfight {

// A round arena; a corridor may widen it to span the corridor.
class CircleFenceBehavior : public BossFenceBehavior, public Field::ICircleFence {
public:
    // Authored.
    float radius = 5.0f;

    void Init() override;
    void SpawnFence(Engine::Core::Vector2 center) override;
    void RemoveFence() override;
    bool ValidatePosition(Engine::Core::Vector2 position, Engine::Core::Vector2 offset) const override;
    Engine::Core::Vector2 GetRandomPointInside(float offset) const override;

    void SetRadiusOverride(float value) override;
    void ResetRadiusOverride() { SetRadiusOverride(radius); }
    float Radius() const override { return currentRadius; }

private:
    // Init and SetRadiusOverride write this; placement, the inside test and random points read it
    // instead of the authored radius.
    float currentRadius = 5.0f;
};

} // namespace Fernhollow::Bossfight
