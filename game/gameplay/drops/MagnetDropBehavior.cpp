/*
 * Runs the shared pickup steps, has the drop manager pick up the drops, then puts the magnet
 * itself away.
 */
#include "game/gameplay/drops/MagnetDropBehavior.h"

#include "game/gameplay/drops/DropManager.h"

namespace Fernhollow::Drops {

void MagnetDropBehavior::OnPickedUp()
{
    DropBehavior::OnPickedUp();
    // Rewire to: StageController::DropManager().
    if (DropManager* manager = DropManager::Instance()) {
        manager->PickUpAllDrop();
    }
    PutAway();
}

} // namespace Fernhollow::Drops
