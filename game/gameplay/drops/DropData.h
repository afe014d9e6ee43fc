#pragma once

#include "game/common/pools/ObjectTemplate.h"
#include "game/gameplay/drops/DropType.h"

namespace Fernhollow::Drops {

// One pickup kind as authored: what it is built from (its root carries a
// DropBehavior), whether a magnet pickup pulls it in, and the least time in
// seconds between two drops of it.
struct DropData {
    DropType dropType = DropType::SmallGem;
    Pool::ObjectTemplate objectTemplate;
    bool affectedByMagnet = false;
    float dropCooldown = 0.0f;
};

} // namespace Fernhollow::Drops
