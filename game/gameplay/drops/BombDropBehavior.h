#pragma once

#include "game/gameplay/drops/DropBehavior.h"

namespace Fernhollow::Drops {

// The bomb: hits every ordinary enemy on the field.
class BombDropBehavior : public DropBehavior {
public:
    // Authored.
    float damageMultiplier = 100.0f;

    void OnPickedUp() override;
};

} // namespace Fernhollow::Drops
