#pragma once

#include "engine/core/GameObject.h"
#include "game/common/pools/ObjectTemplate.h"
#include "game/common/pools/Pool.h"

#include <string_view>

namespace Fernhollow::Pool {

// A pool of whole scene objects, cloned at the scene root.
class PoolObject : public Pool<Engine::Core::GameObject> {
public:
    PoolObject(std::string_view name, ObjectTemplate objectTemplate, int startingSize);
    // Named after the template.
    PoolObject(ObjectTemplate objectTemplate, int startingSize);

    // Activated before it is handed out.
    Engine::Core::GameObject* GetEntity() override;
    // The T component of a free object, activated; none (and the object left
    // free) when the template has no T.
    template <class T>
    T* GetEntity();

    const ObjectTemplate& Template() const { return objectTemplate; }

protected:
    Entry CreateEntity() override;
    void InitEntity(Engine::Core::GameObject& entity) override;
    bool ValidateEntity(Engine::Core::GameObject& entity) override;
    void DisableEntity(Engine::Core::GameObject& entity) override;
    void DestroyEntity(Engine::Core::GameObject& entity) override;

private:
    ObjectTemplate objectTemplate;
};

template <class T>
T* PoolObject::GetEntity()
{
    Engine::Core::GameObject* object = Pool<Engine::Core::GameObject>::GetEntity();
    if (!object) {
        return nullptr;
    }
    T* component = object->GetComponent<T>();
    if (component) {
        object->SetActive(true);
    }
    return component;
}

} // namespace Fernhollow::Pool
