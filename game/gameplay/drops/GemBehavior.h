#pragma once

#include "game/gameplay/drops/DropBehavior.h"

namespace Fernhollow::Drops {

// The experience gem: XP for the player.
class GemBehavior : public DropBehavior {
public:
    // Authored.
    float xp = 1.0f;

    float XP() const { return xp; }

    void OnPickedUp() override;
};

} // namespace Fernhollow::Drops
