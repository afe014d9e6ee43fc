/*
 * Retires the pickup first, so it is already inactive when the ability manager's ShowChest runs.
 */
#include "game/gameplay/drops/ChestDropBehavior.h"

#include "game/abilities/AbilityManager.h"
#include "game/run/StageController.h"

namespace Fernhollow::Drops {

void ChestDropBehavior::OnPickedUp()
{
    DropBehavior::OnPickedUp();
    PutAway();
    StageController::AbilityManager()->ShowChest();
}

} // namespace Fernhollow::Drops
