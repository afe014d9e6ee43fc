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

} // namespace Fernhollow::Bossfight
