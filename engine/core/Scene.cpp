/*
 * Finds a scene's top-level objects by scanning the world's whole object list, passing over empty
 * slots, destroyed objects and those with a parent.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Engine::Core {

std::vector<GameObject*> Scene::GetRootGameObjects() const
{
    std::vector<GameObject*> roots;
    for (const auto& o : World::Objects()) {
        if (o && o->GetScene() == this && !o->IsDestroyed() && !o->GetTransform()->Parent()) {
            roots.push_back(o.get());
        }
    }
    return roots;
}

} // namespace Engine::Core
