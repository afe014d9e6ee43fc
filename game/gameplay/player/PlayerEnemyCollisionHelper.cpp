/*
 * Forwards trigger enter and exit contacts to the current player, which is looked up on each call
 * and not stored, so a contact that arrives without a player is dropped.
 */
#include "game/gameplay/player/PlayerEnemyCollisionHelper.h"

#include "game/gameplay/player/PlayerBehavior.h"

namespace Fernhollow::Gameplay {

void PlayerEnemyCollisionHelper::OnTriggerEnter2D(Engine::Physics2D::Collider2D& other)
{
    if (PlayerBehavior* player = PlayerBehavior::Player()) {
        player->CheckTriggerEnter2D(other);
    }
}

void PlayerEnemyCollisionHelper::OnTriggerExit2D(Engine::Physics2D::Collider2D& other)
{
    if (PlayerBehavior* player = PlayerBehavior::Player()) {
        player->CheckTriggerExit2D(other);
    }
}

} // namespace Fernhollow::Gameplay
