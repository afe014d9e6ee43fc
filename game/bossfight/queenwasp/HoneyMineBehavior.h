#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/physics2d/TriggerListener2D.h"

#include <memory>

namespace Engine::Physics2D {
class Collider2D;
}
namespace Fernhollow::Easing {
class IEasingCoroutine;
}

namespace Fernhollow::Bossfight {

// A blob of honey lobbed by the queen wasp. It lies harmless until the
// player touches it, then shakes and bursts a second later, hurting the
// player only if still close.
class HoneyMineBehavior : public Engine::Core::Component, public Engine::Physics2D::TriggerListener2D {
public:
    static constexpr int LAND_HASH = Engine::Anim::Animator::StringToHash("Land");
    static constexpr int SHAKE_HASH = Engine::Anim::Animator::StringToHash("Shake");
    static constexpr float GROW_DURATION = 0.3f;
    static constexpr float FLIGHT_DURATION = 0.5f;
    static constexpr float FUSE = 1.0f;
    static constexpr float LINGER = 5.0f;

    // Authored.
    Engine::Anim::Animator* animator = nullptr;
    Engine::Core::GameObject* explosion = nullptr;
    Engine::Physics2D::Collider2D* mineCollider = nullptr;
    Engine::Core::GameObject* blobObject = nullptr;
    float damageRadius = 1.5f;

    // Flies from near position along a curve bent by direction to landing.
    void Spawn(Engine::Core::Vector2 position, Engine::Core::Vector2 direction, Engine::Core::Vector2 landing);
    // Stops everything and goes back to the pool.
    void Clear();

    float Damage() const { return damage; }
    void SetDamage(float value) { damage = value; }
    bool IsShaking() const { return isShaking; }
    bool HasLanded() const { return landed; }
    bool HasExploded() const { return exploded; }
    Engine::Core::Event<HoneyMineBehavior*> onExploded;

protected:
    void Awake() override;
    void OnTriggerEnter2D(Engine::Physics2D::Collider2D& other) override;

private:
    void Explode();
    void StopTimer();

    float damage = 0.0f;
    bool isShaking = false;
    bool landed = false;
    bool exploded = false;
    std::shared_ptr<Easing::IEasingCoroutine> timer;
    std::shared_ptr<Easing::IEasingCoroutine> growTween;
};

} // namespace Fernhollow::Bossfight
