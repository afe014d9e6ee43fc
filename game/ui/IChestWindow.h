#pragma once

#include "engine/core/Event.h"

#include <vector>

namespace Fernhollow::Abilities {
class AbilityData;
}

namespace Fernhollow::UI {

// What the in-game screen needs of the chest window: opening it with a chest
// (tier 0, 1, 2 for one, three, five abilities; what was available; what it
// grants, in grant order) and hearing that it has closed. The window sets the
// time scale back to 1 when it closes.
class IChestWindow {
public:
    virtual ~IChestWindow() = default;

    virtual void Open(int tierId, const std::vector<Abilities::AbilityData*>& abilities,
                      const std::vector<Abilities::AbilityData*>& selectedAbilities) = 0;
    virtual Engine::Core::Event<>& Closed() = 0;
};

} // namespace Fernhollow::UI
