/*
 * Builds scene objects, attaches their components and spreads active state, scene and messages to
 * them and their children. Objects are handed to World, which also carries out activation and
 * destruction. Component hooks may run inside these calls and change the object, so state is read
 * again after them and lists are copied before a walk.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Engine::Core {

GameObject* GameObject::CreateWithoutTransform(std::string name, Scene* scene)
{
    std::shared_ptr<GameObject> object(new GameObject());
    object->name = std::move(name);
    object->scene = scene ? scene : SceneManager::GetActiveScene();
    return World::AddObject(std::move(object));
}

GameObject* GameObject::Create(std::string name, Scene* scene)
{
    GameObject* raw = CreateWithoutTransform(std::move(name), scene);
    auto transform = std::make_shared<Transform>();
    // This must be set before Attach, which copies it into the component; the transform thus ends
    // up pointing to itself.
    raw->transform = transform.get();
    raw->Attach(std::move(transform));
    return raw;
}

GameObject::~GameObject() = default;

void GameObject::Attach(std::shared_ptr<Component> component)
{
    Component* raw = component.get();
    raw->gameObject = this;
    // An object's transform is made with it, before any other component.
    raw->transform = transform;
    // The component is listed before its Awake runs, so GetComponent already finds it there.
    components.push_back(std::move(component));
    World::RegisterComponent(raw);
    // While awakes are held, the component stays un-awoken and the object is queued instead.
    if (World::AwakeHeld()) {
        World::QueueHeldAwake(this);
        return;
    }
    if (!activeInHierarchy || destroyRequested) {
        return;
    }
    // Set before the call so that SetEnabled inside Awake is not taken for a call made too early.
    raw->awoken = true;
    raw->Awake();
    // Awake may have disabled the component, deactivated the object or requested a destroy, so all
    // three are checked afterwards.
    if (raw->enabled && activeInHierarchy && !raw->destroyRequested) {
        World::EnableComponent(raw);
    }
}

void GameObject::SetActive(bool value)
{
    if (activeSelf == value) {
        return;
    }
    activeSelf = value;
    // An object without a parent counts as having an active one.
    const Transform* parent = transform ? transform->Parent() : nullptr;
    RefreshActiveInHierarchy(parent ? parent->GetGameObject()->ActiveInHierarchy() : true);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive)
{
    const bool now = parentActive && activeSelf;
    // An unchanged result ends the walk for the whole subtree. A child with activeSelf false stays
    // inactive when its parent is switched on, and nothing below it is visited.
    if (now == activeInHierarchy) {
        return;
    }
    activeInHierarchy = now;
    if (now) {
        World::ActivateComponents(this);
    } else {
        World::DeactivateComponents(this);
    }
    // Children read the flag as it stands after this object's hooks.
    const std::vector<Transform*> children = transform->Children();
    for (Transform* child : children) {
        child->GetGameObject()->RefreshActiveInHierarchy(activeInHierarchy);
    }
}

std::vector<GameObject*> GameObject::ChildObjects() const
{
    std::vector<GameObject*> result;
    result.reserve(transform->ChildCount());
    for (Transform* child : transform->Children()) {
        result.push_back(child->GetGameObject());
    }
    return result;
}

GameObject* GameObject::ParentObject() const
{
    return transform->Parent() ? transform->Parent()->GetGameObject() : nullptr;
}

void GameObject::SetSceneRecursive(Scene* target)
{
    // Only the scene pointers of this object and its descendants change here.
    scene = target;
    for (Transform* child : transform->Children()) {
        child->GetGameObject()->SetSceneRecursive(target);
    }
}

bool GameObject::SendMessage(std::string_view message)
{
    bool handled = false;
    // The copied shared pointers keep each component alive while handlers run. Components added by
    // a handler do not get this message, and those destroyed by one are skipped below.
    const auto snapshot = components;
    for (const auto& c : snapshot) {
        if (!c->IsDestroyed() && c->ReceiveMessage(message)) {
            handled = true;
        }
    }
    return handled;
}

void Destroy(GameObject* object)
{
    if (object) {
        World::RequestDestroy(object);
    }
}

void Destroy(Component* component)
{
    if (component) {
        World::RequestDestroy(component);
    }
}

void DestroyImmediate(GameObject* object)
{
    if (object) {
        World::DestroyNow(object);
    }
}

} // namespace Engine::Core
