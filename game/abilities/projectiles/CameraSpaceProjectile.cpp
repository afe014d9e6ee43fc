/*
 * Moves a projectile in a straight line and reflects it at the camera and field edges. Each Update
 * first advances the position, then takes the bounds once and handles the horizontal and vertical
 * axes separately, so a corner hit can flip both components in one frame. The stage's field
 * manager must exist whenever this runs.
 */
#include "game/abilities/projectiles/CameraSpaceProjectile.h"

#include "engine/core/Transform.h"
#include "engine/time/Clock.h"
#include "game/gameplay/field/StageFieldManager.h"
#include "game/gameplay/player/CameraManager.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/run/StageController.h"

#include <cmath>

namespace Fernhollow::Abilities {

using Engine::Core::Vector2;
using Gameplay::CameraManager;

void CameraSpaceProjectile::Update()
{
    // Without a player the projectile keeps flying at its plain Speed.
    const Gameplay::PlayerBehavior* player = Gameplay::PlayerBehavior::Player();
    const float multiplier = player != nullptr ? player->ProjectileSpeedMultiplier() : 1.0f;
    Engine::Core::Transform* t = GetTransform();
    // Direction is not normalised here, so its length also scales the speed.
    t->SetPosition(t->Position() + Direction * (Engine::Time::Clock::DeltaTime() * Speed * multiplier));

    const Field::StageFieldManager* field = StageController::FieldManager();
    const Engine::Core::Rect b = GetBounds();
    const Vector2 max = b.Max();
    const Vector2 min = b.Min();

    // Each test writes its overshoot; d is that of the last test evaluated.
    float d = 0.0f;
    if (CameraManager::IsPointOutsideCameraRight(max, d) || field->IsPointOutsideFieldRight(max, d)) {
        // Flips only while heading outward; a projectile still outside on the next frame would
        // otherwise turn back towards the edge.
        if (Direction.x > 0.0f) {
            Direction.x = -Direction.x;
        }
    } else if (CameraManager::IsPointOutsideCameraLeft(min, d) || field->IsPointOutsideFieldLeft(max, d)) {
        if (Direction.x < 0.0f) {
            Direction.x = -Direction.x;
        }
    }
    if (d > 0.0f && Direction.x != 0.0f) {
        // Moves along the new direction until x has made up the overshoot: with Direction.x now
        // -0.6 and d 0.3 the factor is 0.5, so x shifts by -0.3.
        t->SetPosition(t->Position() + Direction * std::fabs(d / Direction.x));
    }

    d = 0.0f;
    if (CameraManager::IsPointOutsideCameraTop(max, d) || field->IsPointOutsideFieldTop(max, d)) {
        if (Direction.y > 0.0f) {
            Direction.y = -Direction.y;
        }
    } else if (CameraManager::IsPointOutsideCameraBottom(min, d) || field->IsPointOutsideFieldBottom(max, d)) {
        if (Direction.y < 0.0f) {
            Direction.y = -Direction.y;
        }
    }
    if (d > 0.0f && Direction.y != 0.0f) {
        t->SetPosition(t->Position() + Direction * std::fabs(d / Direction.y));
    }
}

} // namespace Fernhollow::Abilities
