/*
 * Moves a ray along a shrinking circle around a fixed cast point. Spawn resets the state of a
 * pooled ray and takes the first step; Update keeps stepping until the lifetime is used up, then
 * deactivates the ray and raises onFinished. Disable ends it early without that event.
 */
#include "game/abilities/orbiting/EclipseRayProjectileBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/render/TrailRenderer.h"
#include "engine/time/Clock.h"
#include "game/abilities/orbiting/OrbitingParts.h"
#include "game/gameplay/player/PlayerBehavior.h"

#include <cmath>

namespace Fernhollow::Abilities {

using Engine::Core::Vector3;
using Gameplay::PlayerBehavior;

Pool::ObjectTemplate EclipseRayProjectileBehavior::Template()
{
    return Pool::ObjectTemplate("Eclipse Ray", [](Engine::Core::Transform* parent) {
        Engine::Core::GameObject* root = OrbitingParts::Root("Eclipse Ray", parent);
        OrbitingParts::Hitbox(root, 0.32f);
        root->AddComponent<EclipseRayProjectileBehavior>()->trail =
            OrbitingParts::Trail(root, 0.3f, Engine::Core::Color(1.0f, 0.7f, 0.2f, 0.7f));
        OrbitingParts::Sprite(OrbitingParts::Child("Ray Sprite", root), "abilities/orbiting/eclipse_ray",
                              {1.5f, 0.92f});
        return root;
    });
}

void EclipseRayProjectileBehavior::Spawn(float angle)
{
    ProjectileBehavior::Init();
    const PlayerBehavior* player = PlayerBehavior::Player();
    const float sizeMultiplier = player != nullptr ? player->SizeMultiplier() : 1.0f;
    const float durationMultiplier = player != nullptr ? player->DurationMultiplier() : 1.0f;
    GetTransform()->SetLocalScale(Vector3::One() * sizeMultiplier);
    KickBack = false;

    startingAngle = angle;
    elapsed = 0.0f;
    // Lifetime and radius are read here, so the caller must set them before Spawn.
    duration = ProjectileLifetime * durationMultiplier;
    // The cast point stays where the player was at the cast.
    start = player != nullptr ? player->GetTransform()->Position() : GetTransform()->Position();
    // Keeps the full starting radius, which sets the closing speed, while radius itself shrinks.
    distance = InitialRadius * sizeMultiplier;
    radius = distance;
    moving = true;
    // Places the ray on its circle at once instead of leaving it where the pool had it until the
    // next Update.
    Step(Engine::Time::Clock::DeltaTime());
    if (trail != nullptr) {
        // Cleared after the move, so the wake doesn't streak from the ray's previous position.
        trail->Clear();
    }
}

void EclipseRayProjectileBehavior::Disable()
{
    moving = false;
    GetGameObject()->SetActive(false);
}

void EclipseRayProjectileBehavior::Update()
{
    if (!moving) {
        return;
    }
    // Tested before stepping, so the step that uses up the lifetime stays in place until the next
    // Update.
    if (elapsed >= duration) {
        moving = false;
        GetGameObject()->SetActive(false);
        // Raised last, so listeners find the ray already stopped and inactive.
        onFinished.Invoke(this);
        return;
    }
    Step(Engine::Time::Clock::DeltaTime());
}

void EclipseRayProjectileBehavior::Step(float deltaTime)
{
    const PlayerBehavior* player = PlayerBehavior::Player();
    const float speedMultiplier = player != nullptr ? player->ProjectileSpeedMultiplier() : 1.0f;
    elapsed += deltaTime;
    if (duration > 0.0f) {
        // Closes in at a constant rate: distance 1 over 3 s loses 0.1 in a 0.3 s step.
        radius -= deltaTime * distance / duration;
    } else {
        // Avoids dividing by a zero duration; the next Update then finishes the ray.
        radius = 0.0f;
    }
    // Started at 90 degrees with speed 90 and multiplier 1, a ray is at 180 after one second,
    // straight below the cast point.
    const float degrees = startingAngle + elapsed * AngularSpeed * speedMultiplier;
    const float radians = degrees * Engine::Core::Mathf::DEG_TO_RAD;
    // The up axis turned counter-clockwise by `degrees`.
    GetTransform()->SetPosition(start + Vector3(-std::sin(radians), std::cos(radians), 0.0f) * radius);
    // Its head (local +x) leads along the circle.
    GetTransform()->SetRotation(degrees + (AngularSpeed * speedMultiplier >= 0.0f ? 180.0f : 0.0f));
}

} // namespace Fernhollow::Abilities
