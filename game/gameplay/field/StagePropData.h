#pragma once

#include "game/common/pools/ObjectTemplate.h"

#include <cstdint>

namespace Fernhollow::Field {

// One kind of decoration a stage scatters on its ground chunks: what to
// build (its root carries a PropBehavior), at most how many per chunk, and
// the chance in percent that a chunk gets any.
struct StagePropData {
    Pool::ObjectTemplate objectTemplate;
    std::int32_t maxAmount = 1;
    float chance = 0.0f;
};

} // namespace Fernhollow::Field
