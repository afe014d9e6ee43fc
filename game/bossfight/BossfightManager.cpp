/*
 * Pairs the raw fence pointer with a reference to its object, and keeps a fight log whose indices
 * stay valid because records are only appended.
 */
#include "game/bossfight/BossfightManager.h"

#include "engine/core/GameObject.h"
#include "game/gameplay/field/IBossFenceBehavior.h"

namespace Fernhollow::Bossfight {

const BossfightData* BossfightManager::GetBossData(BossType type) const
{
    return database ? database->GetBossfight(type) : nullptr;
}

// The pointer is handed out only while the object reference holds, so a destroyed fence reads as
// none.
Field::IBossFenceBehavior* BossfightManager::Fence() const { return fenceObject ? fence : nullptr; }

void BossfightManager::SetFence(Field::IBossFenceBehavior* value)
{
    // Fences are components on the roots of their templates; the object tells when one is destroyed.
    auto* component = dynamic_cast<Engine::Core::Component*>(value);
    // A fence that is no component has no object to watch and counts as null.
    fence = component != nullptr ? value : nullptr;
    fenceObject =
        component != nullptr ? component->GetGameObject()->SelfRef() : Engine::Core::Ref<Engine::Core::GameObject>();
}

std::size_t BossfightManager::FightStarted(BossType type)
{
    fights.push_back({type, false});
    return fights.size() - 1;
}

void BossfightManager::FightWon(std::size_t index)
{
    if (index < fights.size()) {
        fights[index].defeated = true;
    }
}

} // namespace Fernhollow::Bossfight
