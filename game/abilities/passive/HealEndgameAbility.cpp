/*
 * Heals the player whenever the level is set, by the percentage in that level; without a player,
 * only the level changes.
 */
#include "game/abilities/passive/HealEndgameAbility.h"

#include "game/gameplay/player/PlayerBehavior.h"

namespace Fernhollow::Abilities {

void HealEndgameAbilityBehavior::SetAbilityLevel(int levelId)
{
    AbilityBehavior::SetAbilityLevel(levelId);
    if (Gameplay::PlayerBehavior* player = Gameplay::PlayerBehavior::Player()) {
        player->RestoreHP(static_cast<float>(Level().healPersentage));
    }
}

} // namespace Fernhollow::Abilities
