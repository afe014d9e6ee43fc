/*
 * Lets a test decide how a boss fence and a stage field answer, through callbacks it assigns. The
 * fence also records the questions it gets, and a helper hands it to the boss fights so that code
 * under test reaches it by the normal route. With no callback set, both doubles accept every
 * position and no point counts as outside an edge.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/bossfight/BossfightManager.h"
#include "game/gameplay/field/IBossFenceBehavior.h"
#include "game/gameplay/field/IFieldBehavior.h"

#include <functional>
#include <memory>

namespace TestSupport {

// A fence whose answer the test writes; it remembers the last margin asked with.
class ScriptedFence : public Engine::Core::Component, public Fernhollow::Field::IBossFenceBehavior {
public:
    std::function<bool(Engine::Core::Vector2 position, Engine::Core::Vector2 offset)> accepts;
    // Mutable, like the counter below, because the query that records them is const.
    mutable Engine::Core::Vector2 lastOffset{};
    mutable int asked = 0;

    void Init() override {}
    void SpawnFence(Engine::Core::Vector2) override {}
    void RemoveFence() override {}
    bool ValidatePosition(Engine::Core::Vector2 position, Engine::Core::Vector2 offset) const override
    {
        ++asked;
        lastOffset = offset;
        // The empty check comes first because calling an empty std::function throws; without a
        // script every position is accepted.
        return !accepts || accepts(position, offset);
    }
    Engine::Core::Vector2 GetIntersectionPoint(Engine::Core::Vector2 start, Engine::Core::Vector2,
                                               Engine::Core::Vector2) const override
    {
        // The start comes back unchanged, so the fence never shortens a path.
        return start;
    }
    Engine::Core::Vector2 GetRandomPointInside(float) const override { return {}; }
    Engine::Core::Vector2 Center() const override { return {}; }
};

// Raises a scripted fence through the boss fights (the field manager asks it with withFence).
inline ScriptedFence* RaiseScriptedFence(Fernhollow::Bossfight::BossfightManager& bossfights,
                                         std::function<bool(Engine::Core::Vector2, Engine::Core::Vector2)> accepts)
{
    auto* fence = Engine::Core::GameObject::Create("Scripted Fence")->AddComponent<ScriptedFence>();
    // The script is in place before the fence is handed over, so no query can meet it unscripted.
    // The returned pointer lets the test read the counter and last offset.
    fence->accepts = std::move(accepts);
    bossfights.SetFence(fence);
    return fence;
}

// A field whose edges and border points the test writes; open ground otherwise.
class ScriptedField : public Fernhollow::Field::IFieldBehavior {
public:
    enum class Edge { Right, Left, Top, Bottom };
    // Returns whether the point is beyond that edge and may write how far into the distance.
    std::function<bool(Edge edge, Engine::Core::Vector2 point, float& distance)> outside;
    std::function<Engine::Core::Vector2()> borderPoint;

    void Init(const Fernhollow::Field::StageFieldData&, bool) override {}
    void Update() override {}
    void Clear() override {}
    bool ValidatePosition(Engine::Core::Vector2) const override { return true; }
    Engine::Core::Vector2 GetBossSpawnPosition(Fernhollow::Field::IBossFenceBehavior*,
                                               Engine::Core::Vector2 offset) override
    {
        // The offset itself becomes the spawn position, and the fence is ignored, so a test knows
        // the result in advance.
        return offset;
    }
    Engine::Core::Vector2 GetRandomPositionOnBorder() override
    {
        // Asked anew on each call, so a script can hand out a different point every time.
        return borderPoint ? borderPoint() : Engine::Core::Vector2{};
    }
    Engine::Core::Vector2 GetIntersectionPoint(Engine::Core::Vector2 start, Engine::Core::Vector2,
                                               Engine::Core::Vector2) override
    {
        return start;
    }
    bool IsPointOutsideRight(Engine::Core::Vector2 p, float& d) const override { return Outside(Edge::Right, p, d); }
    bool IsPointOutsideLeft(Engine::Core::Vector2 p, float& d) const override { return Outside(Edge::Left, p, d); }
    bool IsPointOutsideTop(Engine::Core::Vector2 p, float& d) const override { return Outside(Edge::Top, p, d); }
    bool IsPointOutsideBottom(Engine::Core::Vector2 p, float& d) const override { return Outside(Edge::Bottom, p, d); }
    void RemovePropFromBossFence(const Fernhollow::Field::IBossFenceBehavior&) override {}

private:
    bool Outside(Edge edge, Engine::Core::Vector2 p, float& d) const
    {
        // Zeroed first, so the caller never reads a stale distance when there is no script or the
        // script leaves it alone. A script that sets 2 and returns true for Right alone gives true
        // with 2 there, and false for the other edges.
        d = 0.0f;
        return outside && outside(edge, p, d);
    }
};

} // namespace TestSupport
