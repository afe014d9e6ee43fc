#pragma once

#include "engine/core/Event.h"
#include "engine/core/Vector2.h"

#include <functional>
#include <optional>

namespace Fernhollow::Abilities {

// The calls abilities make into in-run services reached through the stage
// controller: the experience manager's level event and the spawner's enemy
// queries. Each is one function here, so wiring a service in touches only
// this file. A hook set by a test stands in for the service; without a hook
// the stage controller's service answers, and without that the call answers
// as a service with nothing to say would (no level event, no enemy).
class AbilityServices {
public:
    using XpLevelEventHook = std::function<Engine::Core::Event<int>*()>;
    using ClosestEnemyHook = std::function<std::optional<Engine::Core::Vector2>(Engine::Core::Vector2 point)>;

    // The experience manager's onXpLevelChanged (the new 0-based level), or none.
    static Engine::Core::Event<int>* XpLevelChanged();
    // Centre of the living enemy nearest to a point, or none.
    static std::optional<Engine::Core::Vector2> ClosestEnemyCenter(Engine::Core::Vector2 point);

    static void SetXpLevelEventHook(XpLevelEventHook hook) { xpLevelEvent = std::move(hook); }
    static void SetClosestEnemyHook(ClosestEnemyHook hook) { closestEnemy = std::move(hook); }
    static void Reset();

private:
    static inline XpLevelEventHook xpLevelEvent;
    static inline ClosestEnemyHook closestEnemy;
};

} // namespace Fernhollow::Abilities
