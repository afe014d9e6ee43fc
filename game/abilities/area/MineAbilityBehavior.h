#pragma once

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/routines/Routine.h"
#include "game/abilities/AbilityBehavior.h"
#include "game/abilities/area/AreaHit.h"
#include "game/common/pools/PoolsManager.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/run/StageController.h"

#include <cmath>
#include <cstdint>

namespace Fernhollow::Abilities {

// Lays `minesCount` mines around the character every cooldown, shared by the
// magic rune and the spiky trap. Mines already laid finish their lifetime
// when the ability goes. K has minesCount, mineSpawnRadius and abilityCooldown;
// Mine is the pooled mine's component.
template <class T, class K, class Mine>
class MineAbilityBehavior : public AbilityBehavior<T, K> {
public:
    // Each mine lands this far out, times a random factor in [0.9, 1.1].
    static constexpr float SPREAD_MIN = 0.9f;
    static constexpr float SPREAD_MAX = 1.1f;

    void Init(AbilityData& abilityData, int level) override
    {
        AbilityBehavior<T, K>::Init(abilityData, level);
        if (this->Data() != nullptr && !routine) {
            routine = this->StartRoutine(MineRoutine());
        }
    }

    void Clear() override
    {
        StopLaying();
        AbilityBehavior<T, K>::Clear();
    }

protected:
    virtual const char* MinePoolName() const = 0;
    virtual std::int32_t SetupSoundHash() const = 0;
    // Arms a mine just taken from the pool with the current level.
    virtual void SetMineData(Mine& mine) = 0;

    void OnDestroy() override
    {
        StopLaying();
        AbilityBehavior<T, K>::OnDestroy();
    }

private:
    Engine::Routines::Routine MineRoutine()
    {
        while (true) {
            LayMines();
            const auto* player = Gameplay::PlayerBehavior::Player();
            const float multiplier = player != nullptr ? player->CooldownMultiplier() : 1.0f;
            co_await Engine::Routines::Seconds{this->Level().abilityCooldown * multiplier};
        }
    }

    void LayMines()
    {
        Pool::PoolsManager* pools = StageController::PoolsManager();
        if (pools == nullptr) {
            return;
        }
        const Engine::Core::Vector2 center = Gameplay::PlayerBehavior::CenterPosition();
        for (int i = 0; i < this->Level().minesCount; ++i) {
            Mine* mine = pools->GetEntity<Mine>(MinePoolName());
            if (mine == nullptr) {
                break;
            }
            const float angle = Engine::Core::Random::Range(0.0f, 6.2831853f);
            const Engine::Core::Vector2 direction{std::cos(angle), std::sin(angle)};
            const Engine::Core::Vector2 at = center +
                direction * (this->Level().mineSpawnRadius * Engine::Core::Random::Range(SPREAD_MIN, SPREAD_MAX));
            mine->GetTransform()->SetPosition({at.x, at.y, 0.0f});
            SetMineData(*mine);
        }
        AreaHit::PlaySound(SetupSoundHash());
    }

    void StopLaying()
    {
        if (routine) {
            this->StopRoutine(routine);
        }
        routine = {};
    }

    Engine::Routines::RoutineHandle routine;
};

} // namespace Fernhollow::Abilities
