/*
 * Creates game objects from either a stored factory or a template name, then makes sure they sit
 * under the requested parent.
 */
#include "game/common/pools/ObjectTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Fernhollow::Pool {

using Engine::Core::GameObject;
using Engine::Core::Templates;
using Engine::Core::Transform;

ObjectTemplate::ObjectTemplate(std::string name) : name(std::move(name)) {}

ObjectTemplate::ObjectTemplate(std::string name, Templates::Factory factory)
    : name(std::move(name)), factory(std::move(factory))
{}

GameObject* ObjectTemplate::Instantiate(Transform* parent) const
{
    GameObject* object = nullptr;
    // The factory wins when both are set; the name is then not used for the lookup.
    if (factory) {
        object = Templates::Instantiate(factory, parent);
    } else if (!name.empty()) {
        object = Templates::Instantiate(name, parent);
    } else {
        // With neither source the failure is logged and null returned, so callers must check the
        // result.
        Engine::Core::Log::Error("Cannot instantiate an empty object template");
        return nullptr;
    }
    // A factory may build at the root; the pool's parent still holds.
    if (object && parent && object->GetTransform()->Parent() != parent) {
        object->GetTransform()->SetParent(parent, false);
    }
    return object;
}

} // namespace Fernhollow::Pool
