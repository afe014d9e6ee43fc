/*
 * Runs the shooting stars as an endless cycle: launch a ring, let it circle, withdraw it, wait,
 * and start over. The ring itself is moved by the base class; the routine here only times its
 * phases. Setting a level restarts the cycle from an empty ring, and clearing it also removes the
 * pool.
 */
#include "game/abilities/orbiting/ShootingStarAbility.h"

#include "game/audio/IAudioManager.h"
#include "game/run/GameController.h"

#include <algorithm>

namespace Fernhollow::Abilities {

void ShootingStarsAbilityBehavior::BuildParts()
{
    starTemplate = ShootingStarProjectile::Template("Shooting Star", "abilities/orbiting/shooting_star", 0.9f, 0.36f,
                                                    Engine::Core::Color(1.0f, 0.85f, 0.35f, 0.75f));
}

void ShootingStarsAbilityBehavior::SetAbilityLevel(int level)
{
    OrbitingStarsAbilityBehavior::SetAbilityLevel(level);
    EnsurePool();
    // The routine is stopped before the ring is emptied, so the old cycle cannot add to the new
    // one.
    StopStars();
    DeactivateStars();
    routine = StartRoutine(StarsRoutine());
}

void ShootingStarsAbilityBehavior::Clear()
{
    StopStars();
    ClearStarsAndPool();
    OrbitingStarsAbilityBehavior::Clear();
}

void ShootingStarsAbilityBehavior::OnDestroy()
{
    StopStars();
    OrbitingStarsAbilityBehavior::OnDestroy();
}

Engine::Routines::Routine ShootingStarsAbilityBehavior::StarsRoutine()
{
    while (true) {
        const auto* player = Gameplay::PlayerBehavior::Player();
        const ShootingStarAbilityLevel& level = Level();
        // Lifetime and cooldown are fixed for the whole cycle here; a changed player multiplier
        // counts from the next ring.
        const float lifetime = level.projectileLifetime * (player != nullptr ? player->DurationMultiplier() : 1.0f);
        const float cooldown = level.abilityCooldown * (player != nullptr ? player->CooldownMultiplier() : 1.0f);

        LaunchStars(level.projectilesCount);
        TweenRadius(0.0f, 1.0f);
        // The shrink is part of the lifetime: 3.0 seconds leaves 2.5 before hiding starts.
        co_await Engine::Routines::Seconds{lifetime - ShootingStarProjectile::SCALE_DURATION};

        HideStars();
        TweenRadius(1.0f, 0.0f);
        if (Audio::IAudioManager* audio = GameController::AudioManager()) {
            audio->PlaySound(SHOOTING_STARS_LAUNCH_HASH, 1.0f, 1.0f);
        }
        // A cooldown of 4.0 and a lifetime of 3.0 give 1.0 second, the first half of it spent
        // shrinking. A lifetime above the cooldown still gives MIN_TIME_AWAY.
        co_await Engine::Routines::Seconds{std::max(cooldown - lifetime, MIN_TIME_AWAY)};
        // A star still shrinking on a late frame goes now, so the next ring
        // never needs more stars than the pool holds.
        DeactivateStars();
    }
}

void ShootingStarsAbilityBehavior::StopStars()
{
    if (routine) {
        StopRoutine(routine);
    }
    routine = {};
}

} // namespace Fernhollow::Abilities
