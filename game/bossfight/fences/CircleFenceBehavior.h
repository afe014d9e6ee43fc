#pragma once

#include "game/bossfight/fences/BossFenceBehavior.h"

namespace Fernhollow::Bossfight {

// A round arena.
class CircleFenceBehavior : public BossFenceBehavior {
public:
    // Authored.
    float radius = 5.0f;

    void Init() override;
    void SpawnFence(Engine::Core::Vector2 center) override;
    void RemoveFence() override;
    bool ValidatePosition(Engine::Core::Vector2 position, Engine::Core::Vector2 offset) const override;
    Engine::Core::Vector2 GetRandomPointInside(float offset) const override;

    void SetRadiusOverride(float value);
    void ResetRadiusOverride() { SetRadiusOverride(radius); }
    float Radius() const { return currentRadius; }

private:
    float currentRadius = 5.0f;
};

} // namespace Fernhollow::Bossfight
