#include "game/abilities/orbiting/MaceBallAbility.h"

namespace Fernhollow::Abilities {

// The ball takes over from the stone it grew out of and stays where its
// template puts it; the edges bring it into view within a frame.
bool MaceBallAbilityBehavior::StartsAtThePlayer() const { return false; }

} // namespace Fernhollow::Abilities
