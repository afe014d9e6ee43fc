#pragma once

#include "game/gameplay/drops/DropBehavior.h"

namespace Fernhollow::Drops {

// The chest: the ability manager draws what it grants (AbilityManager::ShowChest).
class ChestDropBehavior : public DropBehavior {
public:
    void OnPickedUp() override;
};

} // namespace Fernhollow::Drops
