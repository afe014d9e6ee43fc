/*
 * Flies a pooled projectile in a straight line and decides when it ends. Init resets the state
 * left by the previous flight and samples the player's multipliers once, so later changes to them
 * do not affect a shot in the air. Update then moves it and checks for a pending hit, loss of view
 * and expiry. A contact merely sets a flag for Update to act on.
 */
#include "game/abilities/projectiles/SimplePlayerProjectileBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/time/Clock.h"
#include "game/easing/EasingExtensions.h"
#include "game/gameplay/player/PlayerBehavior.h"

namespace Fernhollow::Abilities {

using Easing::EasingExtensions;
using Engine::Core::Vector2;
using Engine::Core::Vector3;
using Gameplay::PlayerBehavior;

namespace {
float GameTime() { return static_cast<float>(Engine::Time::Clock::Now()); }
} // namespace

void SimplePlayerProjectileBehavior::Init(Vector2 position, Vector2 dir)
{
    // This replaces the effects list, so effects must be added after Init.
    ProjectileBehavior::Init();
    hitPending = false;
    const PlayerBehavior* player = PlayerBehavior::Player();
    const float size = player != nullptr ? player->SizeMultiplier() : 1.0f;
    GetTransform()->SetPosition({position.x, position.y, 0.0f});
    // Scaled from one, not from the current scale, so reuse does not compound the size.
    GetTransform()->SetLocalScale(Vector3::One() * size);
    direction = {dir.x, dir.y, 0.0f};
    for (Engine::Particles::ParticleSystem* system : particles) {
        system->Stop(true, Engine::Particles::ParticleSystemStopBehavior::StopEmittingAndClear);
        system->Clear();
        system->Play();
    }
    // Flying right, (1, 0) has angle 0 and gives -90 degrees; flying up gives 0.
    if (rotatingPart != nullptr) {
        // The turn that brings the up axis onto the flight direction.
        rotatingPart->SetRotation(Engine::Core::Mathf::AngleDeg(dir.x, dir.y) - 90.0f);
    }
    currentSpeed = speed * (player != nullptr ? player->ProjectileSpeedMultiplier() : 1.0f);
    spawnTime = GameTime();
    // A lifetime of -1 stays negative under a positive multiplier, so Update never times it out.
    currentLifeTime = lifetime * (player != nullptr ? player->DurationMultiplier() : 1.0f);
    // Cleared after the move, or the ribbon would stretch from where the last flight ended.
    if (trail != nullptr) {
        trail->Clear();
    }
    launchRenderedFrame = Engine::Render::RenderSystem::RenderedFrame();
}

std::shared_ptr<Easing::IEasingCoroutine> SimplePlayerProjectileBehavior::ScaleRotatingPart(Vector3 initialScale,
                                                                                            Vector3 targetScale)
{
    if (rotatingPart == nullptr) {
        return nullptr;
    }
    rotatingPart->SetLocalScale(initialScale);
    // The previous scale-in must stop first, or two tweens would drive the same scale.
    EasingExtensions::StopIfExists(scaleTween);
    scaleTween = EasingExtensions::DoLocalScale(rotatingPart, targetScale, SCALE_IN_DURATION);
    return scaleTween;
}

void SimplePlayerProjectileBehavior::Clear()
{
    for (Engine::Particles::ParticleSystem* system : particles) {
        system->Stop(true, Engine::Particles::ParticleSystemStopBehavior::StopEmittingAndClear);
        system->Clear();
    }
    EasingExtensions::StopIfExists(scaleTween);
    GetGameObject()->SetActive(false);
}

void SimplePlayerProjectileBehavior::Update()
{
    if (hitPending) {
        hitPending = false;
        // Clear runs before the event, so listeners receive a projectile that is already inactive.
        Clear();
        onFinished.Invoke(this);
        return;
    }
    // A render has to have happened since launch before "not seen" means anything.
    if (spriteRenderer != nullptr && Engine::Render::RenderSystem::RenderedFrame() > launchRenderedFrame &&
        !spriteRenderer->IsVisible()) {
        Clear();
        return;
    }
    Engine::Core::Transform* t = GetTransform();
    t->SetPosition(t->Position() + direction * (Engine::Time::Clock::DeltaTime() * currentSpeed));
    // Age counts from launch: SetLifeTime(2) called 1.5 s into the flight leaves 0.5 s.
    if (currentLifeTime > 0.0f && GameTime() - spawnTime > currentLifeTime) {
        Clear();
        onFinished.Invoke(this);
    }
}

void SimplePlayerProjectileBehavior::OnTriggerEnter2D(Engine::Physics2D::Collider2D& other)
{
    (void)other;
    // Put away on the frame step, not inside the contact: putting it away
    // now would end the contact before the other side (an enemy made after
    // this projectile, a boss) hears of the hit.
    if (selfDestructOnHit && GetGameObject()->ActiveSelf()) {
        // Several contacts before the next Update set the same flag, so the hit ends the flight
        // once.
        hitPending = true;
    }
}

} // namespace Fernhollow::Abilities
