/*
 * Turns a picked-up coin into whole gold and carries the fraction over to the next pickup, in one
 * remainder that all coins share.
 */
#include "game/gameplay/drops/CoinDropBehavior.h"

#include "engine/core/Log.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/run/GameController.h"
#include "game/save/CurrencySave.h"

#include <cmath>

namespace Fernhollow::Drops {

void CoinDropBehavior::OnPickedUp()
{
    DropBehavior::OnPickedUp();
    PutAway();
    const Gameplay::PlayerBehavior* player = Gameplay::PlayerBehavior::Player();
    const float multiplier = player != nullptr ? player->GoldMultiplier() : 1.0f;
    // With multiplier 1.25, amount 1 and leftover 0.5, x is 1.75: 1 is deposited and 0.75 waits
    // for the next coin.
    const float x = multiplier * static_cast<float>(amount) + leftoverDifference;
    const float whole = std::floor(x);
    leftoverDifference = x - whole;
    if (CurrencySave* purse = GameController::TempGold()) {
        purse->Deposit(static_cast<std::int32_t>(whole));
    } else {
        Engine::Core::Log::Warning("A coin was picked up, but the run's gold record is not loaded");
    }
}

} // namespace Fernhollow::Drops
