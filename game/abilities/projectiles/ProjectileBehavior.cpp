/*
 * Shared hit handling for projectiles: HitTarget scales the player's damage, deals it through
 * DealDamage, then adds knockback and effects to survivors. DealDamage also reports hits that
 * count to the AbilityManager under their source ability.
 */
#include "game/abilities/projectiles/ProjectileBehavior.h"

#include "game/abilities/AbilityManager.h"
#include "game/gameplay/combat/IDamageable.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/run/StageController.h"

namespace Fernhollow::Abilities {

using Gameplay::PlayerBehavior;

void ProjectileBehavior::Init() { Effects = {}; }

float ProjectileBehavior::HitDamage() const
{
    const PlayerBehavior* player = PlayerBehavior::Player();
    return player != nullptr ? player->Damage() * DamageMultiplier : 0.0f;
}

// With no source the target still takes the damage, but nothing is recorded.
void ProjectileBehavior::DealDamage(IDamageable& target, float damage, std::optional<AbilityType> source)
{
    // What the target shows as a number is what counts: nothing once it is
    // dead or while it shrugs hits off.
    const bool counts = target.IsAlive() && !target.IsInvulnerable();
    target.TakeDamage(damage);
    if (!counts || !source) {
        return;
    }
    if (AbilityManager* manager = StageController::AbilityManager()) {
        // Whether the hit counts was decided before the damage, while the kill flag is read after
        // it, so a killing blow is recorded as both hit and kill.
        manager->RecordHit(*source, damage, !target.IsAlive());
    }
}

void ProjectileBehavior::HitTarget(IDamageable& target) const
{
    const PlayerBehavior* player = PlayerBehavior::Player();
    // Without a player there is no base damage, so the whole hit is skipped, knockback and effects
    // included.
    if (player == nullptr) {
        return;
    }
    DealDamage(target, player->Damage() * DamageMultiplier, Source);
    if (!target.IsAlive()) {
        return;
    }
    if (KickBack && target.CanBeKickedBack()) {
        target.KickBack(PlayerBehavior::CenterPosition());
    }
    if (!Effects.empty()) {
        target.AddEffects(Effects);
    }
}

} // namespace Fernhollow::Abilities
