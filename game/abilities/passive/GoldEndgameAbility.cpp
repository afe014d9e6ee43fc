/*
 * Pays gold into the run's purse whenever the level is set, scaled by the player's multiplier, or
 * by 1 without a player.
 */
#include "game/abilities/passive/GoldEndgameAbility.h"

#include "engine/core/Log.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/run/GameController.h"
#include "game/save/CurrencySave.h"

#include <cfenv>
#include <cmath>

namespace Fernhollow::Abilities {

std::int32_t GoldEndgameAbilityBehavior::GoldFor(std::int32_t amount, float multiplier)
{
    // Computed in float like the multiplier itself: 10 × 1.25 is exactly 12.5.
    const float gold = multiplier * static_cast<float>(amount);
    // nearbyint follows the current rounding mode, so nearest is set for this call and the
    // caller's mode restored: 12.5 becomes 12 and 37.5 becomes 38.
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const float rounded = std::nearbyint(gold);
    std::fesetround(previous);
    return static_cast<std::int32_t>(rounded);
}

void GoldEndgameAbilityBehavior::SetAbilityLevel(int levelId)
{
    // The base call comes first because Level() is read below.
    AbilityBehavior::SetAbilityLevel(levelId);
    const Gameplay::PlayerBehavior* player = Gameplay::PlayerBehavior::Player();
    const float multiplier = player != nullptr ? player->GoldMultiplier() : 1.0f;
    if (CurrencySave* purse = GameController::TempGold()) {
        purse->Deposit(GoldFor(Level().goldAmount, multiplier));
    } else {
        Engine::Core::Log::Warning("Gold reward: no run gold record to deposit into");
    }
}

} // namespace Fernhollow::Abilities
