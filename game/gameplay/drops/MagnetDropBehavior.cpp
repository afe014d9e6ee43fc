/*
 * Calls the drop manager's PickUpAllDrop between the shared pickup step and its own PutAway.
 */
#include "game/gameplay/drops/MagnetDropBehavior.h"

#include "game/gameplay/drops/DropManager.h"
#include "game/run/StageController.h"

namespace Fernhollow::Drops {

void MagnetDropBehavior::OnPickedUp()
{
    DropBehavior::OnPickedUp();
    StageController::DropManager()->PickUpAllDrop();
    PutAway();
}

} // namespace Fernhollow::Drops
