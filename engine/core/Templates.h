#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Engine::Core {

class GameObject;
class Transform;

// Named factories that build object trees (prefabs). Awake/OnEnable of the
// built objects run after the factory returns, once its fields are set.
class Templates {
public:
    using Factory = std::function<GameObject*(Transform* parent)>;

    static void Register(std::string name, Factory factory);
    static bool Exists(std::string_view name);
    // Null (and an error logged) for an unknown name.
    static GameObject* Instantiate(std::string_view name, Transform* parent = nullptr);
    // Builds from an ad-hoc factory with the same awake rules.
    static GameObject* Instantiate(const Factory& factory, Transform* parent = nullptr);
    static void Clear();
};

} // namespace Engine::Core
