/*
 * Writes the player's position plus offset to its transform in each Update, skipping the write
 * when there is no player.
 */
#include "game/gameplay/player/FollowPlayerBehavior.h"

#include "engine/core/Transform.h"
#include "game/gameplay/player/PlayerBehavior.h"

namespace Fernhollow::Gameplay {

void FollowPlayerBehavior::Update()
{
    if (const PlayerBehavior* player = PlayerBehavior::Player()) {
        GetTransform()->SetPosition(player->GetTransform()->Position() + offset);
    }
}

} // namespace Fernhollow::Gameplay
