#pragma once

#include "game/common/pools/ObjectTemplate.h"

#include <string>

namespace Fernhollow::Pool {

// One authored pool of the game scene: its name, what it clones and how many
// instances it starts with.
struct PoolData {
    std::string name;
    ObjectTemplate objectTemplate;
    int size = 0;
};

} // namespace Fernhollow::Pool
