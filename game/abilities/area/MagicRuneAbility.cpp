/*
 * Arms each rune the base class lays with the current level's numbers.
 */
#include "game/abilities/area/MagicRuneAbility.h"

namespace Fernhollow::Abilities {

void MagicRuneAbilityBehavior::SetMineData(MagicRuneMineBehavior& mine) { mine.SetData(Level()); }

} // namespace Fernhollow::Abilities
