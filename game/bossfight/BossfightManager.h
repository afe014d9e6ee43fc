#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/common/pools/ObjectTemplate.h"

#include <cstdint>
#include <vector>

namespace Fernhollow::Field {
class IBossFenceBehavior;
}

namespace Fernhollow::Bossfight {

// The boss fights of the game scene: which fence each boss kind of the stage
// fights in, and the fence of the fight in progress. The field manager builds
// the fences from these templates and asks here which one is up.
class BossfightManager : public Engine::Core::Component {
public:
    // A boss kind of the stage and the template of its fence (its root
    // carries a component implementing IBossFenceBehavior).
    struct FenceTemplate {
        std::int32_t bossType = 0;
        Pool::ObjectTemplate fenceTemplate;
    };

    // Authored: one entry per boss kind the stage fights.
    std::vector<FenceTemplate> fenceTemplates;

    // The fence of the fight in progress, or none (also once its object is gone).
    Field::IBossFenceBehavior* Fence() const;
    // Null takes the fence down.
    void SetFence(Field::IBossFenceBehavior* fence);

private:
    Field::IBossFenceBehavior* fence = nullptr;
    Engine::Core::Ref<Engine::Core::GameObject> fenceObject;
};

} // namespace Fernhollow::Bossfight
