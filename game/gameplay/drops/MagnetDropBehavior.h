#pragma once

#include "game/gameplay/drops/DropBehavior.h"

namespace Fernhollow::Drops {

// The magnet: pulls in every drop a magnet affects.
class MagnetDropBehavior : public DropBehavior {
public:
    void OnPickedUp() override;
};

} // namespace Fernhollow::Drops
