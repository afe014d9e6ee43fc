#pragma once

#include "engine/core/Ref.h"
#include "game/common/pools/AbstractPool.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

namespace Fernhollow::Pool {

// A growing list of instances; an instance is free while its scene object is
// inactive, so giving one back is just deactivating it. Concrete pools say
// what an instance is and how it is made, checked, parked and destroyed.
//
// Concrete constructors call Preload themselves: a C++ base constructor
// cannot reach the overrides.
template <class T>
class Pool : public AbstractPool {
public:
    using Entry = Engine::Core::Ref<T>;

    // The first free instance in list order (earlier ones are reused first),
    // or a new one when every instance is in use. Null only when a new
    // instance cannot be built.
    virtual T* GetEntity();

    // Builds, parks and appends one instance; null when it cannot be built.
    T* AddNewEntity();
    // Drops the entry at `index` when its instance is gone; true if it did.
    bool CheckForNull(std::size_t index);
    // Every instance becomes free at once.
    void DisableAllEntities();
    // Destroys every instance; the pool is empty afterwards.
    void Destroy();

    const std::vector<Entry>& Entities() const { return entities; }
    std::size_t Count() const { return entities.size(); }

protected:
    Pool(std::string_view name, int startingSize) : AbstractPool(name)
    {
        entities.reserve(static_cast<std::size_t>(std::max(1, startingSize)));
    }

    void Preload(int startingSize)
    {
        for (int i = 0; i < startingSize; ++i) {
            AddNewEntity();
        }
    }

    virtual Entry CreateEntity() = 0;
    virtual void InitEntity(T& entity) = 0;
    virtual bool ValidateEntity(T& entity) = 0;
    virtual void DisableEntity(T& entity) = 0;
    virtual void DestroyEntity(T& entity) = 0;

    std::vector<Entry> entities;
};

template <class T>
T* Pool<T>::GetEntity()
{
    for (std::size_t index = 0; index < entities.size();) {
        if (CheckForNull(index)) {
            continue; // the next entry moved into this place
        }
        T* entity = entities[index].Get();
        if (ValidateEntity(*entity)) {
            return entity;
        }
        ++index;
    }
    return AddNewEntity();
}

template <class T>
T* Pool<T>::AddNewEntity()
{
    Entry entry = CreateEntity();
    T* entity = entry.Get();
    if (!entity) {
        return nullptr;
    }
    InitEntity(*entity);
    entities.push_back(std::move(entry));
    return entity;
}

template <class T>
bool Pool<T>::CheckForNull(std::size_t index)
{
    if (index < entities.size() && !entities[index]) {
        entities.erase(entities.begin() + static_cast<std::ptrdiff_t>(index));
        return true;
    }
    return false;
}

template <class T>
void Pool<T>::DisableAllEntities()
{
    for (std::size_t index = 0; index < entities.size();) {
        if (CheckForNull(index)) {
            continue;
        }
        DisableEntity(*entities[index].Get());
        ++index;
    }
}

template <class T>
void Pool<T>::Destroy()
{
    for (const Entry& entry : entities) {
        if (T* entity = entry.Get()) {
            DestroyEntity(*entity);
        }
    }
    entities.clear();
}

} // namespace Fernhollow::Pool
