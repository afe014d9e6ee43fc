#include "game/abilities/projectiles/ProjectileBehavior.h"

#include "game/gameplay/combat/IDamageable.h"
#include "game/gameplay/player/PlayerBehavior.h"

namespace Fernhollow::Abilities {

using Gameplay::PlayerBehavior;

void ProjectileBehavior::Init() { Effects = {}; }

float ProjectileBehavior::HitDamage() const
{
    const PlayerBehavior* player = PlayerBehavior::Player();
    return player != nullptr ? player->Damage() * DamageMultiplier : 0.0f;
}

void ProjectileBehavior::HitTarget(IDamageable& target) const
{
    const PlayerBehavior* player = PlayerBehavior::Player();
    if (player == nullptr) {
        return;
    }
    target.TakeDamage(player->Damage() * DamageMultiplier);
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
