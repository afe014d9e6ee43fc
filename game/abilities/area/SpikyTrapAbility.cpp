/*
 * Arms each trap with the current level and its spikes' pool name.
 */
#include "game/abilities/area/SpikyTrapAbility.h"

namespace Fernhollow::Abilities {

void SpikyTrapAbilityBehavior::SetMineData(SpikyTrapBehavior& mine) { mine.SetData(Level(), SPIKE_POOL_NAME); }

} // namespace Fernhollow::Abilities
