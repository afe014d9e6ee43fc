/*
 * Runs the shared pickup steps, heals the player if there is one, and puts the food away either
 * way.
 */
#include "game/gameplay/drops/FoodDropBehavior.h"

#include "game/gameplay/player/PlayerBehavior.h"

namespace Fernhollow::Drops {

void FoodDropBehavior::OnPickedUp()
{
    DropBehavior::OnPickedUp();
    if (Gameplay::PlayerBehavior* player = Gameplay::PlayerBehavior::Player()) {
        player->Heal(hp);
    }
    PutAway();
}

} // namespace Fernhollow::Drops
