#pragma once

#include "engine/core/Component.h"
#include "game/common/pools/PoolData.h"
#include "game/common/pools/PoolObject.h"
#include "game/save/NameHash.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Fernhollow::Pool {

// The game scene's named pools, set up by authoring and reached by name (or
// its name hash) from anywhere through the stage controller.
class PoolsManager : public Engine::Core::Component {
public:
    // Authored; read once, when the component is created.
    std::vector<PoolData> preloadedPools;

    // A name or hash no pool has is an error in the log (every pool code asks
    // for must be authored), and the answer is none.
    PoolObject* GetPool(std::string_view name) const;
    PoolObject* GetPool(std::int32_t hash) const;
    // An activated object of that pool; none when no pool has the key.
    Engine::Core::GameObject* GetEntity(std::string_view name) const;
    Engine::Core::GameObject* GetEntity(std::int32_t hash) const;
    // The T component of an activated object; none when there is no such
    // pool or its template has no T.
    template <class T>
    T* GetEntity(std::string_view name) const;
    // Whether a pool has that name, without complaint.
    bool HasPool(std::string_view name) const { return Find(Save::NameHash(name)) != nullptr; }
    template <class T>
    T* GetEntity(std::int32_t hash) const;

    std::size_t PoolCount() const { return pools.size(); }

protected:
    void Awake() override;

private:
    PoolObject* Find(std::int32_t hash) const;

    std::unordered_map<std::int32_t, std::unique_ptr<PoolObject>> pools;
};

template <class T>
T* PoolsManager::GetEntity(std::int32_t hash) const
{
    PoolObject* pool = GetPool(hash);
    return pool ? pool->GetEntity<T>() : nullptr;
}

template <class T>
T* PoolsManager::GetEntity(std::string_view name) const
{
    PoolObject* pool = GetPool(name);
    return pool ? pool->GetEntity<T>() : nullptr;
}

} // namespace Fernhollow::Pool
