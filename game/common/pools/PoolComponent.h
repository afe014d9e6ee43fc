/*
 * Pools clones of a template and hands out one component of each. The constructor builds the
 * starting instances through CreateEntity and InitEntity, which leaves them inactive; GetEntity
 * then takes the first inactive one, or builds another, and activates it. A caller gives an
 * instance back by deactivating its object, so the object's own active flag is the record of what
 * is in use.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/common/pools/ObjectTemplate.h"
#include "game/common/pools/Pool.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace Fernhollow::Pool {

// A pool whose instances are the T component of each cloned object.
template <class T>
class PoolComponent : public Pool<T> {
    static_assert(std::is_base_of_v<Engine::Core::Component, T>, "pooled instances are components");

public:
    using Entry = typename Pool<T>::Entry;

    // With keepAlive and no parent, the instances survive scene loads.
    PoolComponent(std::string_view name, ObjectTemplate objectTemplate, int startingSize,
                  Engine::Core::Transform* parent = nullptr, bool keepAlive = false)
        : Pool<T>(name, startingSize), objectTemplate(std::move(objectTemplate)), keepAlive(keepAlive)
    {
        // hasParent records that a parent was asked for, since the reference alone cannot tell a
        // parent never given from one that is gone.
        if (parent) {
            this->parent = parent->template SelfRef<Engine::Core::Transform>();
            hasParent = true;
        }
        // Has to come last: it calls the overrides of this class, and CreateEntity reads
        // objectTemplate, parent and keepAlive, so all three must be set by now.
        this->Preload(startingSize);
    }

    // Named after the template.
    PoolComponent(ObjectTemplate objectTemplate, int startingSize, Engine::Core::Transform* parent = nullptr,
                  bool keepAlive = false)
        : PoolComponent(std::string_view(objectTemplate.Name()), objectTemplate, startingSize, parent, keepAlive)
    {}

    // Activated before it is handed out, so its OnEnable runs before the
    // caller places or configures it.
    T* GetEntity() override
    {
        T* entity = Pool<T>::GetEntity();
        if (entity) {
            entity->GetGameObject()->SetActive(true);
        }
        return entity;
    }

    const ObjectTemplate& Template() const { return objectTemplate; }

protected:
    Entry CreateEntity() override
    {
        Engine::Core::GameObject* object = objectTemplate.Instantiate(hasParent ? parent.Get() : nullptr);
        if (!object) {
            return {};
        }
        T* component = object->GetComponent<T>();
        if (!component) {
            Engine::Core::Log::Error("Pool " + this->Name() + ": template " + objectTemplate.Name() +
                                     " has no component of the pooled type");
            // The clone goes at once; otherwise an object that no entry refers to would stay
            // behind in the scene.
            Engine::Core::DestroyImmediate(object);
            return {};
        }
        // An instance under a parent shares that parent's lifetime, so keepAlive has no effect on
        // it.
        if (keepAlive && !hasParent) {
            Engine::Core::SceneManager::DontDestroyOnLoad(object);
        }
        return Entry(std::weak_ptr<Engine::Core::Component>(component->weak_from_this()), component);
    }

    void InitEntity(T& entity) override { entity.GetGameObject()->SetActive(false); }

    bool ValidateEntity(T& entity) override
    {
        // ActiveSelf is the object's own flag, so an instance hidden just because its parent is
        // inactive still counts as in use.
        const Engine::Core::GameObject* object = entity.GetGameObject();
        return !object->ActiveSelf() && !object->IsDestroyed();
    }

    void DisableEntity(T& entity) override { entity.GetGameObject()->SetActive(false); }

    void DestroyEntity(T& entity) override { Engine::Core::Destroy(entity.GetGameObject()); }

private:
    ObjectTemplate objectTemplate;
    Engine::Core::Ref<Engine::Core::Transform> parent;
    bool hasParent = false;
    bool keepAlive = false;
};

} // namespace Fernhollow::Pool
