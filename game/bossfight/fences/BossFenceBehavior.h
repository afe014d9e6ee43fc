#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/common/pools/ObjectTemplate.h"
#include "game/common/pools/PoolObject.h"
#include "game/gameplay/field/IBossFenceBehavior.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Fernhollow::Bossfight {

// Root of every fence template: an arena of pooled links (posts) placed
// around a centre, only where the field accepts them, so corridor and arena
// edges cut a fence off. Circle and rect arenas derive from it.
class BossFenceBehavior : public Engine::Core::Component, public Field::IBossFenceBehavior {
public:
    // Authored.
    Pool::ObjectTemplate fenceLink;
    float linkDistance = 1.0f;

    void Init() override;
    void SpawnFence(Engine::Core::Vector2 center) override;
    void RemoveFence() override;
    Engine::Core::Vector2 GetIntersectionPoint(Engine::Core::Vector2 start, Engine::Core::Vector2 end,
                                               Engine::Core::Vector2 offset) const override;
    Engine::Core::Vector2 Center() const override { return center; }

    std::int32_t FencePoolSize() const { return fencePoolSize; }
    // Links placed by the last SpawnFence (skipped points leave none).
    std::size_t LinkCount() const;
    std::vector<Engine::Core::Vector2> LinkPositions() const;

protected:
    // Takes a link from the pool and stands it at the point when the field accepts it.
    void PlaceLink(Engine::Core::Vector2 point);

    std::int32_t fencePoolSize = 1;
    Engine::Core::Vector2 center{};

private:
    std::unique_ptr<Pool::PoolObject> fenceLinkPool;
    std::vector<Engine::Core::Ref<Engine::Core::GameObject>> fenceLinks;
};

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

// A rectangular arena.
class RectFenceBehavior : public BossFenceBehavior {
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
    void SetSizeOverride(float newWidth, float newHeight);
    void ResetSizeOverride() { SetSizeOverride(width, height); }
    float Width() const { return currentWidth; }
    float Height() const { return currentHeight; }
    std::int32_t HorizontalCount() const { return horizontalCount; }
    std::int32_t VerticalCount() const { return verticalCount; }

private:
    float currentWidth = 10.0f;
    float currentHeight = 8.0f;
    std::int32_t horizontalCount = 0;
    std::int32_t verticalCount = 0;
    float halfWidth = 5.0f;
    float halfHeight = 4.0f;
};

} // namespace Fernhollow::Bossfight
