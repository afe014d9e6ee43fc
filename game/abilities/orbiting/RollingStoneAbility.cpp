/*
 * Tells the boulder base class that this stone starts at the player.
 */
#include "game/abilities/orbiting/RollingStoneAbility.h"

namespace Fernhollow::Abilities {

bool RollingStoneAbilityBehavior::StartsAtThePlayer() const { return true; }

} // namespace Fernhollow::Abilities
