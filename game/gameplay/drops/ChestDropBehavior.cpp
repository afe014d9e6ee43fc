/*
 * Puts a collected chest away first, then asks DropServices to show the chest window.
 */
#include "game/gameplay/drops/ChestDropBehavior.h"

#include "game/gameplay/drops/DropServices.h"

namespace Fernhollow::Drops {

void ChestDropBehavior::OnPickedUp()
{
    DropBehavior::OnPickedUp();
    PutAway();
    DropServices::ShowChest();
}

} // namespace Fernhollow::Drops
