/*
 * Builds one pool per authored entry when the component wakes and keeps them in a map keyed by
 * name hash. A name is hashed first and then looked up the same way as a hash; an unknown key is
 * logged and gives null, which GetEntity passes on without asking for an object.
 */
#include "game/common/pools/PoolsManager.h"

#include "engine/core/Log.h"
#include "game/save/NameHash.h"

#include <string>

namespace Fernhollow::Pool {

using Engine::Core::GameObject;

void PoolsManager::Awake()
{
    pools.clear();
    for (const PoolData& data : preloadedPools) {
        auto pool = std::make_unique<PoolObject>(data.name, data.objectTemplate, data.size);
        // Adds an empty slot for the hash. When the key is already there, try_emplace leaves the
        // earlier pool in place, so it can still be destroyed before the new one replaces it
        // below.
        auto [it, added] = pools.try_emplace(pool->Hash());
        if (!added) {
            // A later entry of the same name wins; the earlier one's instances go.
            it->second->Destroy();
        }
        it->second = std::move(pool);
    }
}

PoolObject* PoolsManager::GetPool(std::string_view name) const
{
    PoolObject* pool = Find(Save::NameHash(name));
    if (pool == nullptr) {
        Engine::Core::Log::Error("No pool named \"" + std::string(name) + "\" is authored in the game scene's pools");
    }
    return pool;
}

PoolObject* PoolsManager::GetPool(std::int32_t hash) const
{
    PoolObject* pool = Find(hash);
    if (pool == nullptr) {
        Engine::Core::Log::Error("No pool with name hash " + std::to_string(hash) +
                                 " is authored in the game scene's pools");
    }
    return pool;
}

PoolObject* PoolsManager::Find(std::int32_t hash) const
{
    const auto it = pools.find(hash);
    return it == pools.end() ? nullptr : it->second.get();
}

GameObject* PoolsManager::GetEntity(std::string_view name) const
{
    PoolObject* pool = GetPool(name);
    return pool ? pool->GetEntity() : nullptr;
}

GameObject* PoolsManager::GetEntity(std::int32_t hash) const
{
    PoolObject* pool = GetPool(hash);
    return pool ? pool->GetEntity() : nullptr;
}

} // namespace Fernhollow::Pool
