#pragma once

#include "game/gameplay/drops/DropBehavior.h"

namespace Fernhollow::Drops {

// The chest: hands over to the ability manager's chest window.
class ChestDropBehavior : public DropBehavior {
public:
    void OnPickedUp() override;
};

} // namespace Fernhollow::Drops
