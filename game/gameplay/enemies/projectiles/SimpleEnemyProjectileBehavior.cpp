/*
 * Flies a projectile in a straight line until its time runs out or a contact ends it. Init arms
 * the flight, Update moves it, and both endings lead to Disable, which resets it and raises
 * onFinished. A contact only sets a flag that the next Update acts on.
 */
#include "game/gameplay/enemies/projectiles/SimpleEnemyProjectileBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TrailRenderer.h"
#include "engine/time/Clock.h"

namespace Fernhollow::Enemy {

using Engine::Core::Vector2;

namespace {
float GameTime() { return static_cast<float>(Engine::Time::Clock::Now()); }
} // namespace

void SimpleEnemyProjectileBehavior::Awake()
{
    currentLifeTime = lifetime;
    currentSpeed = speed;
}

void SimpleEnemyProjectileBehavior::Init(Vector2 position, Vector2 dir)
{
    GetTransform()->SetPosition({position.x, position.y, 0.0f});
    direction = {dir.x, dir.y, 0.0f};
    isActive = true;
    hitPending = false;
    // The lifetime is read only here: at time 10 with lifetime 3 the flight ends after 13, and a
    // later SetLifeTime does not move that. Speed is read on each step.
    endTime = GameTime() + currentLifeTime;
    if (trail != nullptr) {
        trail->Clear();
    }
}

void SimpleEnemyProjectileBehavior::Update()
{
    if (!isActive) {
        return;
    }
    if (hitPending) {
        SuccessfulHit();
        return;
    }
    if (GameTime() > endTime) {
        Disable();
        return;
    }
    if (currentSpeed > 0.0f) {
        Engine::Core::Transform* t = GetTransform();
        // The direction is not normalised, so its length scales the speed: (2, 0) at speed 4
        // covers 8 units a second.
        t->SetPosition(t->Position() + direction * (Engine::Time::Clock::DeltaTime() * currentSpeed));
    }
}

void SimpleEnemyProjectileBehavior::OnTriggerEnter2D(Engine::Physics2D::Collider2D& other)
{
    (void)other;
    // Put away on the next frame step, not inside the contact: the other
    // side of this contact (the player) still has to hear of it.
    if (hideOnHit && isActive) {
        hitPending = true;
    }
}

void SimpleEnemyProjectileBehavior::Disable()
{
    currentSpeed = speed;
    currentLifeTime = lifetime;
    isActive = false;
    hitPending = false;
    if (trail != nullptr) {
        trail->Clear();
    }
    GetGameObject()->SetActive(false);
    // Raised last, so listeners see an inactive shot with its authored speed and lifetime
    // restored. Damage keeps its last value.
    onFinished.Invoke(this);
}

} // namespace Fernhollow::Enemy
