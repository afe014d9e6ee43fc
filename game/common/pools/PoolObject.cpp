/*
 * Clones whole objects from a template at the scene root and lends them out: construction fills
 * the pool with inactive copies, GetEntity activates a free one or a newly built one, and
 * deactivating it frees it again.
 */
#include "game/common/pools/PoolObject.h"

namespace Fernhollow::Pool {

using Engine::Core::GameObject;

PoolObject::PoolObject(std::string_view name, ObjectTemplate objectTemplate, int startingSize)
    : Pool<GameObject>(name, startingSize), objectTemplate(std::move(objectTemplate))
{
    Preload(startingSize);
}

PoolObject::PoolObject(ObjectTemplate objectTemplate, int startingSize)
    : PoolObject(std::string_view(objectTemplate.Name()), objectTemplate, startingSize)
{}

GameObject* PoolObject::GetEntity()
{
    GameObject* object = Pool<GameObject>::GetEntity();
    if (object) {
        object->SetActive(true);
    }
    return object;
}

PoolObject::Entry PoolObject::CreateEntity()
{
    GameObject* object = objectTemplate.Instantiate(nullptr);
    // An empty entry makes AddNewEntity return null before it appends, so a failed clone takes no
    // place in the list.
    return object ? object->SelfRef() : Entry{};
}

void PoolObject::InitEntity(GameObject& entity) { entity.SetActive(false); }

bool PoolObject::ValidateEntity(GameObject& entity) { return !entity.ActiveSelf() && !entity.IsDestroyed(); }

void PoolObject::DisableEntity(GameObject& entity) { entity.SetActive(false); }

void PoolObject::DestroyEntity(GameObject& entity) { Engine::Core::Destroy(&entity); }

} // namespace Fernhollow::Pool
