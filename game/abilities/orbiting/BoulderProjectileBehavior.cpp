/*
 * Sizes a boulder, spins its graphic in the direction of travel and reports its bounds. SetData
 * stores the level's values; Update then combines them each frame with the player's current
 * multipliers.
 */
#include "game/abilities/orbiting/BoulderProjectileBehavior.h"

#include "engine/core/Transform.h"
#include "engine/time/Clock.h"
#include "game/gameplay/player/PlayerBehavior.h"

namespace Fernhollow::Abilities {

using Engine::Core::Vector3;

void BoulderProjectileBehavior::SetData(float size, float damageMultiplier, float speed, float angularSpeed)
{
    GetTransform()->SetLocalScale(Vector3::One() * size);
    DamageMultiplier = damageMultiplier;
    Size = size;
    AngularSpeed = angularSpeed;
    Speed = speed;
    // Copies the authored flag into the projectile's own, so a change to kickBack takes effect at
    // the next SetData.
    KickBack = kickBack;
}

Engine::Core::Rect BoulderProjectileBehavior::GetBounds() const
{
    const Engine::Core::Transform* t = boulderTransform != nullptr ? boulderTransform : GetTransform();
    const Vector3 center = t->Position();
    // The rectangle starts at its lowest corner: centre (2, 3) with Size 1 gives (1.5, 2.5).
    return Engine::Core::Rect(center.x - Size / 2.0f, center.y - Size / 2.0f, Size, Size);
}

void BoulderProjectileBehavior::Update()
{
    CameraSpaceProjectile::Update();
    const Gameplay::PlayerBehavior* player = Gameplay::PlayerBehavior::Player();
    const float sizeMultiplier = player != nullptr ? player->SizeMultiplier() : 1.0f;
    const float speedMultiplier = player != nullptr ? player->ProjectileSpeedMultiplier() : 1.0f;
    // Computed from Size rather than the current scale, so the multiplier doesn't compound from
    // frame to frame.
    GetTransform()->SetLocalScale(Vector3::One() * (Size * sizeMultiplier));
    if (boulderTransform != nullptr) {
        // Clockwise while it rolls to the right.
        const float sign = Direction.x > 0.0f ? 1.0f : (Direction.x < 0.0f ? -1.0f : 0.0f);
        // At 180 degrees per second, a 0.02 s frame and multiplier 1.5, rolling right turns it by
        // -5.4 degrees.
        const float turn = -sign * Engine::Time::Clock::DeltaTime() * AngularSpeed * speedMultiplier;
        boulderTransform->SetLocalRotation(boulderTransform->LocalRotation() + turn);
    }
}

} // namespace Fernhollow::Abilities
