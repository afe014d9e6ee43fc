#pragma once

#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "game/common/pools/PoolComponent.h"
#include "game/gameplay/enemies/projectiles/SimpleEnemyProjectileBehavior.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Fernhollow::Enemy {

// The shots one shooter has in flight, each followed until it finishes (a hit,
// its time out, put away), so a shooter that dies can put the rest away at
// once. The subscriptions hold it weakly: a shot that outlives its shooter
// finishes quietly.
class EnemyShotTracker {
public:
    using ShotPool = Pool::PoolComponent<SimpleEnemyProjectileBehavior>;
    using FinishedHandler = std::function<void(SimpleEnemyProjectileBehavior*)>;

    // `finished` hears of each followed shot as it finishes.
    explicit EnemyShotTracker(FinishedHandler finished = {});

    // Follows the shot until it finishes; a shot followed already stays as it is.
    void Track(SimpleEnemyProjectileBehavior* shot);
    // One shot from the pool at `from` along `direction`, followed; none when the pool has none.
    SimpleEnemyProjectileBehavior* Fire(ShotPool& pool, Engine::Core::Vector2 from, Engine::Core::Vector2 direction,
                                        float damage);
    // `count` shots from `from`, the first along `first` and each next turned
    // `stepDegrees` further; a shot the pool cannot give is left out.
    void FireRing(ShotPool& pool, Engine::Core::Vector2 from, Engine::Core::Vector2 first, int count, float stepDegrees,
                  float damage);
    // Puts every followed shot away without telling `finished`.
    void DisableAll();

    const std::vector<SimpleEnemyProjectileBehavior*>& Shots() const { return state->shots; }

private:
    struct State {
        FinishedHandler finished;
        std::vector<SimpleEnemyProjectileBehavior*> shots;
        std::map<SimpleEnemyProjectileBehavior*, Engine::Core::EventToken> tokens;
    };
    static void OnFinished(State& state, SimpleEnemyProjectileBehavior* shot);

    std::shared_ptr<State> state;
};

} // namespace Fernhollow::Enemy
