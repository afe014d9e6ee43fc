#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine::Core {

class Component;
class Transform;
class Scene;

// A scene object: a name, a layer, an active flag, a transform and components.
// Objects are owned by the world; code keeps raw pointers only within a frame
// and Ref<> across frames.
class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    // Creates an active object in the given scene (the active scene when null).
    static GameObject* Create(std::string name = "GameObject", Scene* scene = nullptr);
    // Same, with a custom transform type (UI rectangles).
    template <class TTransform>
    static GameObject* CreateWith(std::string name, Scene* scene = nullptr);

    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::shared_ptr<Component>>& Components() const { return components; }

    Transform* GetTransform() const { return transform; }
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    int Layer() const { return layer; }
    void SetLayer(int value) { layer = value; }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    Scene* GetScene() const { return scene; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);
    bool IsDestroyed() const { return destroyRequested; }

    // Calls the named operation on every component that registered it.
    bool SendMessage(std::string_view message);

    Ref<GameObject> SelfRef() { return Ref<GameObject>(std::weak_ptr<GameObject>(weak_from_this()), this); }

    // Objects of the direct children, in sibling order; the parent's object or null.
    std::vector<GameObject*> ChildObjects() const;
    GameObject* ParentObject() const;

private:
    friend class World;
    friend class Transform;
    friend class Scene;
    friend class SceneManager;

    GameObject() = default;
    static GameObject* CreateWithoutTransform(std::string name, Scene* scene);
    void Attach(std::shared_ptr<Component> component);
    void RefreshActiveInHierarchy(bool parentActive);
    void SetSceneRecursive(Scene* target);

    std::string name;
    std::string tag;
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool destroyRequested = false;
    Scene* scene = nullptr;
    Transform* transform = nullptr;
    std::size_t worldIndex = 0;
    std::vector<std::shared_ptr<Component>> components;
};

// Deferred: the object (with its children) or component is removed at the end
// of the current frame. Refs read empty from then on.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Immediate removal; for scene teardown and tests.
void DestroyImmediate(GameObject* object);

template <class TTransform>
GameObject* GameObject::CreateWith(std::string name, Scene* scene)
{
    static_assert(std::is_base_of_v<Transform, TTransform>);
    GameObject* object = CreateWithoutTransform(std::move(name), scene);
    auto t = std::make_shared<TTransform>();
    object->transform = t.get();
    object->Attach(std::move(t));
    return object;
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args)
{
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const
{
    for (const auto& c : components) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const
{
    std::vector<T*> result;
    for (const auto& c : components) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) {
            result.push_back(t);
        }
    }
    return result;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const
{
    if (!includeInactive && !activeInHierarchy) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (GameObject* child : ChildObjects()) {
        if (T* found = child->template GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> result;
    if (!includeInactive && !activeInHierarchy) {
        return result;
    }
    for (T* c : GetComponents<T>()) {
        result.push_back(c);
    }
    for (GameObject* child : ChildObjects()) {
        for (T* c : child->template GetComponentsInChildren<T>(includeInactive)) {
            result.push_back(c);
        }
    }
    return result;
}

template <class T>
T* GameObject::GetComponentInParent() const
{
    for (const GameObject* o = this; o; o = o->ParentObject()) {
        if (T* c = o->GetComponent<T>()) {
            return c;
        }
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const
{
    return gameObject ? gameObject->GetComponent<T>() : nullptr;
}

} // namespace Engine::Core
