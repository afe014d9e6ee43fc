#pragma once

#include "game/gameplay/drops/DropBehavior.h"

namespace Fernhollow::Drops {

// The food: heals the player.
class FoodDropBehavior : public DropBehavior {
public:
    // Authored.
    float hp = 30.0f;

    void OnPickedUp() override;
};

} // namespace Fernhollow::Drops
