#pragma once

#include "engine/core/Templates.h"

#include <string>

namespace Engine::Core {
class GameObject;
class Transform;
} // namespace Engine::Core

namespace Fernhollow::Pool {

// What a pool clones: a template registered with the engine by name, or a
// factory of the owner's own that carries a name for the pool.
class ObjectTemplate {
public:
    ObjectTemplate() = default;
    // A template registered with Engine::Core::Templates under this name.
    ObjectTemplate(std::string name);
    ObjectTemplate(const char* name) : ObjectTemplate(std::string(name)) {}
    ObjectTemplate(std::string name, Engine::Core::Templates::Factory factory);

    const std::string& Name() const { return name; }
    bool IsEmpty() const { return name.empty() && !factory; }

    // The built object under `parent` (scene root when null); null, with an
    // error logged, when there is nothing to build.
    Engine::Core::GameObject* Instantiate(Engine::Core::Transform* parent = nullptr) const;

private:
    std::string name;
    Engine::Core::Templates::Factory factory;
};

} // namespace Fernhollow::Pool
