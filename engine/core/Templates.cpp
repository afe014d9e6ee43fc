/*
 * Maps names to factory functions in one static table and runs them to build object trees. The
 * named Instantiate looks up its factory and passes it to the other overload, so both kinds of
 * call share one awake hold.
 */
#include "engine/core/Templates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <unordered_map>

namespace Engine::Core {

namespace {

std::unordered_map<std::string, Templates::Factory>& Registry()
{
    static std::unordered_map<std::string, Templates::Factory> registry;
    return registry;
}

} // namespace

// Registering a name again replaces its factory.
void Templates::Register(std::string name, Factory factory) { Registry()[std::move(name)] = std::move(factory); }

bool Templates::Exists(std::string_view name) { return Registry().contains(std::string(name)); }

GameObject* Templates::Instantiate(std::string_view name, Transform* parent)
{
    auto it = Registry().find(std::string(name));
    if (it == Registry().end()) {
        Log::Error("Unknown template '" + std::string(name) + "'");
        return nullptr;
    }
    return Instantiate(it->second, parent);
}

GameObject* Templates::Instantiate(const Factory& factory, Transform* parent)
{
    // Declared before the call so that it spans the whole factory run.
    World::AwakeHold hold;
    return factory(parent);
}

void Templates::Clear() { Registry().clear(); }

} // namespace Engine::Core
