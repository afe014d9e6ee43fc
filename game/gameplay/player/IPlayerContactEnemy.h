#pragma once

#include "engine/core/Event.h"

#include <functional>

namespace Fernhollow::Gameplay {

// What the player needs of an enemy whose collider touches it. The enemy
// behaviour implements it (found on the collider's object).
class IPlayerContactEnemy {
public:
    virtual ~IPlayerContactEnemy() = default;

    // Current contact damage, effects and stage scaling included.
    virtual float GetDamage() const = 0;
    // Game time of this enemy's last contact hit on the player.
    virtual float LastTimeDamagedPlayer() const = 0;
    virtual void SetLastTimeDamagedPlayer(float time) = 0;
    // The enemy's death event (raised once per life).
    virtual Engine::Core::EventToken SubscribeEnemyDied(std::function<void()> handler) = 0;
    virtual void UnsubscribeEnemyDied(Engine::Core::EventToken token) = 0;
};

} // namespace Fernhollow::Gameplay
