#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <functional>
#include <memory>

namespace Engine::Core {
class Transform;
}
namespace Engine::Render {
class SpriteRenderer;
}
namespace Fernhollow::Easing {
class IEasingCoroutine;
}

namespace Fernhollow::Enemy {

// The red ground marker that announces where something will land or appear.
// Lives in the pools manager's "Warning Circle" pool (Pool::PoolsDatabase::WARNING_CIRCLE).
class WarningCircleBehavior : public Engine::Core::Component {
public:
    // Authored: drawn at an adjustable size.
    Engine::Render::SpriteRenderer* sprite = nullptr;

    // Grows from nothing to `size` over spawnDuration, stays stayDuration,
    // then calls onFinished and goes back to its pool. Restarts when running.
    void Play(float size, float spawnDuration, float stayDuration, std::function<void()> onFinished = {});
    // Trails a target: each late step closes `drag` (0..1) of the gap.
    void Follow(Engine::Core::Transform* target, Engine::Core::Vector3 offset, float drag);
    void StopFollowing();
    // A flat ellipse on the ground: s wide, s / 2 tall.
    void SetSize(float size);
    void DelayBeforeDisable(float duration, std::function<void()> onFinished);

    bool IsFollowing() const { return isFollowing; }
    bool IsPlaying() const;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    std::shared_ptr<Easing::IEasingCoroutine> tween;
    bool isFollowing = false;
    Engine::Core::Ref<Engine::Core::Transform> followTarget;
    Engine::Core::Vector3 followOffset{};
    float followDrag = 0.0f;
};

} // namespace Fernhollow::Enemy
