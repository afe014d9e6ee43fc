#pragma once

#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics2d/TriggerListener2D.h"
#include "game/abilities/projectiles/ProjectileBehavior.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine::Core {
class Transform;
}
namespace Engine::Particles {
class ParticleSystem;
}
namespace Engine::Render {
class SpriteRenderer;
class TrailRenderer;
} // namespace Engine::Render
namespace Fernhollow::Easing {
class IEasingCoroutine;
}

namespace Fernhollow::Abilities {

// A projectile that flies straight from where it is launched: wand bolts,
// scepter shots and several projectile abilities. It is put away when it
// leaves every camera's view, when its lifetime runs out, or on its first
// contact unless it passes through.
class SimplePlayerProjectileBehavior : public ProjectileBehavior, public Engine::Physics2D::TriggerListener2D {
public:
    static constexpr float SCALE_IN_DURATION = 0.25f;

    // Authored.
    float speed = 5.0f;
    Engine::Render::SpriteRenderer* spriteRenderer = nullptr;
    Engine::Render::TrailRenderer* trail = nullptr;
    // Seconds; 0 or less: until it leaves the view or hits.
    float lifetime = -1.0f;
    Engine::Core::Transform* rotatingPart = nullptr;
    bool selfDestructOnHit = true;
    std::vector<Engine::Particles::ParticleSystem*> particles;

    // Launch from a point in a direction (unit length).
    virtual void Init(Engine::Core::Vector2 position, Engine::Core::Vector2 direction);
    using ProjectileBehavior::Init;

    float Speed() const { return currentSpeed; }
    void SetSpeed(float value) { currentSpeed = value; }
    float LifeTime() const { return currentLifeTime; }
    void SetLifeTime(float value) { currentLifeTime = value; }
    Engine::Core::Vector3 Direction() const { return direction; }

    // Grows the rotating part from initialScale to targetScale over 0.25 s;
    // none without a rotating part.
    virtual std::shared_ptr<Easing::IEasingCoroutine> ScaleRotatingPart(Engine::Core::Vector3 initialScale,
                                                                        Engine::Core::Vector3 targetScale);
    // Puts it away: particles stopped and cleared, scale-in stopped, object
    // deactivated (back to its pool).
    virtual void Clear();

    // Raised when it ends by lifetime or by a hit (not when it leaves the view).
    Engine::Core::Event<SimplePlayerProjectileBehavior*> onFinished;

protected:
    void Update() override;
    void OnTriggerEnter2D(Engine::Physics2D::Collider2D& other) override;

private:
    Engine::Core::Vector3 direction{0.0f, 1.0f, 0.0f};
    float spawnTime = 0.0f;
    float currentSpeed = 0.0f;
    float currentLifeTime = -1.0f;
    // The world render count at launch: visibility is only known after a render.
    std::uint64_t launchRenderedFrame = 0;
    bool hitPending = false;
    std::shared_ptr<Easing::IEasingCoroutine> scaleTween;
};

} // namespace Fernhollow::Abilities
