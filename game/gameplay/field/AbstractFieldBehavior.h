#pragma once

#include "game/common/pools/PoolComponent.h"
#include "game/gameplay/field/IFieldBehavior.h"
#include "game/gameplay/field/PropBehavior.h"
#include "game/gameplay/field/StageFieldData.h"

#include <memory>
#include <vector>

namespace Fernhollow::Field {

class StageChunkBehavior;

// What every field kind shares: the stage's field data and one pool per prop
// entry, and the roll that scatters props on a new chunk.
class AbstractFieldBehavior : public IFieldBehavior {
public:
    // Starting size of a prop pool per prop a chunk may carry.
    static constexpr int PROP_POOL_SIZE_PER_AMOUNT = 9;

    // Destroys the prop pools.
    void Clear() override;
    void Init(const StageFieldData& data, bool spawnProp) override;

    // Rolls every prop entry for the chunk (nothing while props are off).
    void SpawnProp(StageChunkBehavior& chunk);

    const StageFieldData& Data() const { return data; }
    bool SpawnsProps() const { return spawnProp; }
    const std::vector<std::unique_ptr<Pool::PoolComponent<PropBehavior>>>& PropPools() const { return propPools; }

protected:
    StageFieldData data;
    bool spawnProp = false;
    std::vector<std::unique_ptr<Pool::PoolComponent<PropBehavior>>> propPools;
};

} // namespace Fernhollow::Field
