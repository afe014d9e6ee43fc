/*
 * Fires volleys of daggers from the player's centre in an endless coroutine that waits out the
 * cooldown between them. Count, damage and cooldown are read from the level again for each volley,
 * so a level change needs no restart. VolleyDirection turns a dagger's index into its heading.
 */
#include "game/abilities/ranged/TwinDaggerAbility.h"

#include "engine/core/Mathf.h"
#include "game/abilities/projectiles/ProjectileTemplates.h"

#include <cmath>

namespace Fernhollow::Abilities {

using Engine::Core::Vector2;

Vector2 TwinDaggerAbilityBehavior::VolleyDirection(int i, int n)
{
    // With n = 4 and i = 1 the angle is 90, and the 90 added below makes 180: straight left. An n
    // of zero skips the division.
    const float angle = n > 0 ? 360.0f / static_cast<float>(n) * static_cast<float>(i) : 0.0f;
    const float radians = (angle + 90.0f) * Engine::Core::Mathf::DEG_TO_RAD;
    return {std::cos(radians), std::sin(radians)};
}

Engine::Routines::Routine TwinDaggerAbilityBehavior::Fire()
{
    while (true) {
        const int n = Level().projectileCount;
        const Vector2 center = Gameplay::PlayerBehavior::CenterPosition();
        for (int i = 0; i < n; ++i) {
            SimplePlayerProjectileBehavior* dagger = Take();
            // Only this dagger is lost; the others keep the direction of their own index.
            if (dagger == nullptr) {
                continue;
            }
            dagger->GetTransform()->SetPosition({center.x, center.y, 0.0f});
            dagger->DamageMultiplier = Level().damage;
            dagger->Source = GetAbilityType();
            live.Add(dagger, dagger->onFinished);
            dagger->Init(center, VolleyDirection(i, n));
            dagger->KickBack = true;
        }
        PlaySound(TWIN_DAGGERS_HASH);
        // Waiting last lets the first volley leave at once. A cooldown of 1.5 with a multiplier of
        // 0.8 gives 1.2 seconds.
        co_await Engine::Routines::Seconds{Level().abilityCooldown * PlayerMultipliers::Now().cooldown};
    }
}

// Passes through the crowd, so one volley cuts a cross through it.
void TwinDaggerAbilityBehavior::BuildParts()
{
    SimpleProjectileLook look;
    look.sprite = "abilities/ranged/twin_dagger";
    look.size = {0.42f, 0.92f};
    look.speed = 9.0f;
    look.lifetime = 0.9f;
    look.colliderRadius = 0.22f;
    look.selfDestructOnHit = false;
    look.trailWidth = 0.18f;
    look.trailTime = 0.14f;
    look.trailColor = Engine::Core::Color(1.0f, 0.85f, 0.45f, 0.8f);
    projectileTemplate = ProjectileTemplates::SimpleProjectileTemplate("Twin Dagger Projectile", look);
}

} // namespace Fernhollow::Abilities
