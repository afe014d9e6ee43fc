#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics2d/TriggerListener2D.h"
#include "game/gameplay/player/IEnemyProjectile.h"

namespace Engine::Render {
class TrailRenderer;
}

namespace Fernhollow::Enemy {

// Every hostile projectile: a pooled object that flies straight for a while
// and vanishes on the first thing it touches. The player takes its Damage
// when it enters the player's trigger.
class SimpleEnemyProjectileBehavior : public Engine::Core::Component,
                                      public Gameplay::IEnemyProjectile,
                                      public Engine::Physics2D::TriggerListener2D {
public:
    // Authored.
    float speed = 0.0f;
    float lifetime = 1.0f;
    bool hideOnHit = true;
    Engine::Render::TrailRenderer* trail = nullptr;

    // Places it and starts the flight; the shooter sets Damage (and may
    // change Speed and LifeTime) before.
    virtual void Init(Engine::Core::Vector2 position, Engine::Core::Vector2 direction);
    // Back to the authored speed and lifetime, into the pool, onFinished.
    virtual void Disable();
    // It touched what it may hit; the base simply puts it away.
    virtual void SuccessfulHit() { Disable(); }

    bool IsActive() const { return isActive; }
    float LifeTime() const { return currentLifeTime; }
    void SetLifeTime(float value) { currentLifeTime = value; }
    float Speed() const { return currentSpeed; }
    void SetSpeed(float value) { currentSpeed = value; }
    float Damage() const override { return damage; }
    void SetDamage(float value) { damage = value; }
    Engine::Core::Vector3 Direction() const { return direction; }
    float EndTime() const { return endTime; }

    Engine::Core::Event<SimpleEnemyProjectileBehavior*> onFinished;

protected:
    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(Engine::Physics2D::Collider2D& other) override;

    Engine::Core::Vector3 direction{};
    float endTime = 0.0f;
    bool isActive = false;
    bool hitPending = false;

private:
    float currentLifeTime = 0.0f;
    float currentSpeed = 0.0f;
    float damage = 0.0f;
};

} // namespace Fernhollow::Enemy
