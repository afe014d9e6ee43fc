/*
 * Keeps a copy of the field data with one pool per prop entry and rolls props from those pools
 * onto chunks. Init fills the pools in entry order, and SpawnProp relies on that shared index.
 */
#include "game/gameplay/field/AbstractFieldBehavior.h"

#include "engine/core/Random.h"
#include "game/gameplay/field/StageChunkBehavior.h"

#include <cmath>

namespace Fernhollow::Field {

using Engine::Core::Random;

void AbstractFieldBehavior::Init(const StageFieldData& value, bool spawn)
{
    data = value;
    spawnProp = spawn;
    propPools.clear();
    if (!spawnProp) {
        return;
    }
    for (const StagePropData& entry : data.propChances) {
        // An entry with maxAmount 3 starts with 27 props.
        propPools.push_back(std::make_unique<Pool::PoolComponent<PropBehavior>>(
            entry.objectTemplate, entry.maxAmount * PROP_POOL_SIZE_PER_AMOUNT, nullptr));
    }
}

void AbstractFieldBehavior::Clear()
{
    for (auto& pool : propPools) {
        pool->Destroy();
    }
    propPools.clear();
}

void AbstractFieldBehavior::SpawnProp(StageChunkBehavior& chunk)
{
    if (!spawnProp) {
        return;
    }
    for (std::size_t i = 0; i < data.propChances.size() && i < propPools.size(); ++i) {
        const StagePropData& entry = data.propChances[i];
        const float u = Random::Value();
        // With chance 50, a roll of 0.3 gives 30 and passes, while 0.5 gives 50 and is skipped.
        if (!(entry.chance > u * 100.0f)) {
            continue;
        }
        // maxAmount 4 and v 0.5 give 3 * 0.5 + 1 = 2.5, which rounds to 2.
        const float v = Random::Value();
        // Round half to even, like the rest of the authored rounding.
        const auto n = static_cast<int>(std::nearbyint(static_cast<float>(entry.maxAmount - 1) * v + 1.0f));
        for (int k = 0; k < n; ++k) {
            chunk.AddProp(propPools[i]->GetEntity());
        }
    }
}

} // namespace Fernhollow::Field
