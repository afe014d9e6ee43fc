#include "game/bossfight/BossfightManager.h"

#include "engine/core/GameObject.h"
#include "game/gameplay/field/IBossFenceBehavior.h"

namespace Fernhollow::Bossfight {

Field::IBossFenceBehavior* BossfightManager::Fence() const { return fenceObject ? fence : nullptr; }

void BossfightManager::SetFence(Field::IBossFenceBehavior* value)
{
    // Fences are components on the roots of their templates; the object tells when one is destroyed.
    auto* component = dynamic_cast<Engine::Core::Component*>(value);
    fence = component != nullptr ? value : nullptr;
    fenceObject = component != nullptr ? component->GetGameObject()->SelfRef() : Engine::Core::Ref<Engine::Core::GameObject>();
}

} // namespace Fernhollow::Bossfight
