#include "game/common/pools/PoolsManager.h"

#include "game/save/NameHash.h"

namespace Fernhollow::Pool {

using Engine::Core::GameObject;

void PoolsManager::Awake()
{
    pools.clear();
    for (const PoolData& data : preloadedPools) {
        auto pool = std::make_unique<PoolObject>(data.name, data.objectTemplate, data.size);
        auto [it, added] = pools.try_emplace(pool->Hash());
        if (!added) {
            // A later entry of the same name wins; the earlier one's instances go.
            it->second->Destroy();
        }
        it->second = std::move(pool);
    }
}

PoolObject* PoolsManager::GetPool(std::string_view name) const { return GetPool(Save::NameHash(name)); }

PoolObject* PoolsManager::GetPool(std::int32_t hash) const
{
    const auto it = pools.find(hash);
    return it == pools.end() ? nullptr : it->second.get();
}

GameObject* PoolsManager::GetEntity(std::string_view name) const { return GetEntity(Save::NameHash(name)); }

GameObject* PoolsManager::GetEntity(std::int32_t hash) const
{
    PoolObject* pool = GetPool(hash);
    return pool ? pool->GetEntity() : nullptr;
}

} // namespace Fernhollow::Pool
