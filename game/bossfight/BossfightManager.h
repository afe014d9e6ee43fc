#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/bossfight/BossType.h"
#include "game/bossfight/BossfightData.h"
#include "game/common/pools/ObjectTemplate.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Fernhollow::Field {
class IBossFenceBehavior;
}

namespace Fernhollow::Bossfight {

// The boss fights of the game scene: the authored fight records, which fence
// each boss kind fights in, the fence of the fight in progress (the field
// manager builds the fences from these templates and asks here which one is
// up), and the fights of this run in the order they started.
class BossfightManager : public Engine::Core::Component {
public:
    // A boss kind and the template of its fence (its root carries a
    // component implementing IBossFenceBehavior).
    struct FenceTemplate {
        std::int32_t bossType = 0;
        Pool::ObjectTemplate fenceTemplate;
    };
    struct FightRecord {
        BossType type = BossType::Mask;
        bool defeated = false;
    };

    // Authored: the fight records, and one fence entry per boss kind.
    std::shared_ptr<const BossfightDatabase> database;
    std::vector<FenceTemplate> fenceTemplates;

    // The record of a boss kind, or none.
    const BossfightData* GetBossData(BossType type) const;

    // The fence of the fight in progress, or none (also once its object is gone).
    Field::IBossFenceBehavior* Fence() const;
    // Null takes the fence down.
    void SetFence(Field::IBossFenceBehavior* fence);

    // A fight began; returns its place in Fights().
    std::size_t FightStarted(BossType type);
    void FightWon(std::size_t index);
    const std::vector<FightRecord>& Fights() const { return fights; }

private:
    Field::IBossFenceBehavior* fence = nullptr;
    Engine::Core::Ref<Engine::Core::GameObject> fenceObject;
    std::vector<FightRecord> fights;
};

} // namespace Fernhollow::Bossfight
