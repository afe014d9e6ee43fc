/*
 * Runs a repeating heal for as long as the ability is held: Init starts one routine and Clear
 * stops it.
 */
#include "game/abilities/passive/RestoreHPAbility.h"

#include "game/gameplay/player/PlayerBehavior.h"

#include <algorithm>

namespace Fernhollow::Abilities {

using Gameplay::PlayerBehavior;

namespace {
// Keeps a zero cooldown from healing every frame.
constexpr float MIN_COOLDOWN = 0.1f;
} // namespace

void RestoreHPAbilityBehavior::Init(AbilityData& data, int levelId)
{
    // The base runs first because Data() is checked next; without data no routine starts.
    AbilityBehavior::Init(data, levelId);
    if (Data() == nullptr) {
        return;
    }
    // A second Init would otherwise leave two routines healing side by side.
    if (healing) {
        StopRoutine(healing);
    }
    healing = StartRoutine(HealRoutine());
}

void RestoreHPAbilityBehavior::Clear()
{
    // Stopped before the base clears, as the routine reads Level() each turn.
    if (healing) {
        StopRoutine(healing);
    }
    healing = {};
    AbilityBehavior::Clear();
}

Engine::Routines::Routine RestoreHPAbilityBehavior::HealRoutine()
{
    while (true) {
        PlayerBehavior* player = PlayerBehavior::Player();
        if (player != nullptr) {
            player->RestoreHP(static_cast<float>(Level().RestoredHPPercent()));
        }
        const float multiplier = player != nullptr ? player->CooldownMultiplier() : 1.0f;
        // A 10 s cooldown at multiplier 0.5 waits 5 s; at 0 it waits 0.1 s.
        co_await Engine::Routines::Seconds{std::max(Level().cooldown * multiplier, MIN_COOLDOWN)};
    }
}

} // namespace Fernhollow::Abilities
