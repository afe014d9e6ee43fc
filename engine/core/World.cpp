/*
 * Keeps the registry of objects and components and drives their life cycle: awake, enable, start,
 * per-frame hooks, disable, destroy. All state sits in one static State. Objects and components
 * remember their own slots in its lists, so lookups need no search, but whoever moves an entry
 * must update the stored index. Removal during a frame only nulls a slot; FlushDestroys later
 * closes the gaps in the main lists, and RunFrameHook does so for the hook lists. Hooks may
 * create, disable or destroy things while a list is being walked, which is why loops go by index
 * and flags are set before a hook is called.
 */
#include "engine/core/World.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/routines/Routine.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace Engine::Core {

namespace {

struct State {
    // An object's worldIndex is its slot here. DestroyNow nulls the slot and FlushDestroys closes
    // the gap.
    std::vector<std::shared_ptr<GameObject>> objects;
    // Creation order; removed entries are null until the end-of-frame compaction.
    std::vector<Component*> components;
    // The same, less those whose hook turned out empty, per frame hook.
    std::array<std::vector<Component*>, Component::FRAME_HOOKS> hookLists;
    // Beside each entry, whether its component is enabled in an active object:
    // pools keep thousands of sleeping components in the lists, and a pass
    // must not touch each of them to find that out.
    std::array<std::vector<std::uint8_t>, Component::FRAME_HOOKS> hookLive;
    // This queue and the ones below hold weak pointers, so an entry that dies while waiting simply
    // fails to lock and is skipped.
    std::vector<std::weak_ptr<Component>> pendingStart;
    std::vector<std::weak_ptr<GameObject>> destroyObjects;
    std::vector<std::weak_ptr<Component>> destroyComponents;
    std::vector<std::weak_ptr<GameObject>> held;
    bool objectsDirty = false;
    bool componentsDirty = false;
    // Number of AwakeHold instances alive; Awake and OnEnable wait while it is above zero.
    int holdDepth = 0;
};

// A function-local static, so the state is built on first use, whichever caller comes first.
State& S()
{
    static State state;
    return state;
}

// Writes the live flag only if the component still sits at the given slot. RunFrameHook drops
// components with an empty hook without resetting their hookIndex, so a stored index may be past
// the end or belong to another component by now.
void SetHookLive(Component* component, std::size_t k, bool live, std::size_t at)
{
    auto& hooked = S().hookLists[k];
    if (at < hooked.size() && hooked[at] == component) {
        S().hookLive[k][at] = live ? 1 : 0;
    }
}

// Only collects the object and all its descendants, parents before children; the callers set the
// destroyRequested flags themselves.
void MarkDestroyRequested(GameObject* object, std::vector<GameObject*>& out)
{
    out.push_back(object);
    for (Transform* child : object->GetTransform()->Children()) {
        MarkDestroyRequested(child->GetGameObject(), out);
    }
}

// Walks the full component list, for events too rare to have a hook list of their own. The count
// is taken up front, so components registered by a hook are not visited in this pass.
template <class Hook>
void RunHook(Hook hook)
{
    auto& list = S().components;
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c && c->IsActiveAndEnabled()) {
            hook(c);
        }
    }
}

} // namespace

GameObject* World::AddObject(std::shared_ptr<GameObject> object)
{
    GameObject* raw = object.get();
    raw->worldIndex = S().objects.size();
    S().objects.push_back(std::move(object));
    return raw;
}

std::size_t World::ObjectCount()
{
    return static_cast<std::size_t>(
        std::count_if(S().objects.begin(), S().objects.end(), [](const auto& o) { return o != nullptr; }));
}

const std::vector<std::shared_ptr<GameObject>>& World::Objects() { return S().objects; }

// Nothing tells yet which hooks are empty, so the component joins each hook list. Every index is
// taken just before its push_back and therefore names the new slot.
void World::RegisterComponent(Component* component)
{
    component->registryIndex = S().components.size();
    S().components.push_back(component);
    for (std::size_t k = 0; k < Component::FRAME_HOOKS; ++k) {
        component->hookIndex[k] = S().hookLists[k].size();
        S().hookLists[k].push_back(component);
        // Keeps the flag right even if the component was enabled before it was registered.
        S().hookLive[k].push_back(component->enableNotified ? 1 : 0);
    }
}

World::AwakeHold::AwakeHold() { ++S().holdDepth; }

World::AwakeHold::~AwakeHold()
{
    // Only the outermost hold releases the queue: with two nested holds the first destructor goes
    // from 2 to 1 and returns, the second reaches 0 and carries on.
    if (--S().holdDepth > 0) {
        return;
    }
    // Awake in creation order once the builder is done; a hold inside an
    // Awake (an instantiation) queues into a fresh list.
    auto held = std::move(S().held);
    // A moved-from vector is valid but not guaranteed empty, and nested holds are about to queue
    // into it.
    S().held.clear();
    for (auto& weak : held) {
        if (auto object = weak.lock(); object && object->ActiveInHierarchy() && !object->IsDestroyed()) {
            ActivateComponents(object.get());
        }
    }
}

bool World::AwakeHeld() { return S().holdDepth > 0; }

// An object can be activated several times during one hold; it is queued once, at the place of its
// first request.
void World::QueueHeldAwake(GameObject* object)
{
    for (const auto& w : S().held) {
        if (w.lock().get() == object) {
            return;
        }
    }
    S().held.push_back(object->weak_from_this());
}

// Brings each component up in turn: Awake once in its lifetime, then OnEnable if it is enabled and
// has not been told so yet. A component's OnEnable thus runs before the Awake of the next one on
// the same object.
void World::ActivateComponents(GameObject* object)
{
    if (AwakeHeld()) {
        QueueHeldAwake(object);
        return;
    }
    // Indexed, with the size read again each round, because Awake or OnEnable may add components
    // and make the vector reallocate.
    for (std::size_t i = 0; i < object->components.size(); ++i) {
        Component* c = object->components[i].get();
        if (c->destroyRequested) {
            continue;
        }
        if (!c->awoken) {
            // Set before the call, so a nested activation from inside Awake does not run Awake a
            // second time.
            c->awoken = true;
            c->Awake();
            // Awake may have switched its own object off. The remaining components then wait for
            // the next activation, which skips those already awoken.
            if (!object->ActiveInHierarchy()) {
                return;
            }
        }
        if (c->enabled && !c->enableNotified && !c->destroyRequested) {
            EnableComponent(c);
            if (!object->ActiveInHierarchy()) {
                return;
            }
        }
    }
}

void World::DeactivateComponents(GameObject* object)
{
    for (std::size_t i = 0; i < object->components.size(); ++i) {
        Component* c = object->components[i].get();
        // Routines stop for disabled components too, so this stands outside the check.
        // DisableComponent itself does not stop them.
        Routines::Scheduler::StopAll(c);
        if (c->enableNotified) {
            DisableComponent(c);
        }
    }
}

void World::EnableComponent(Component* component)
{
    if (component->enableNotified) {
        return;
    }
    // Flag and live marks are set before OnEnable, so a nested call returns early and a component
    // that disables itself in OnEnable ends up consistently off.
    component->enableNotified = true;
    for (std::size_t k = 0; k < Component::FRAME_HOOKS; ++k) {
        SetHookLive(component, k, true, component->hookIndex[k]);
    }
    // A component switched off and on before its Start is queued twice; RunStarts skips the second
    // entry because started is set by then.
    if (!component->started) {
        S().pendingStart.push_back(component->weak_from_this());
    }
    component->OnEnable();
}

void World::DisableComponent(Component* component)
{
    if (!component->enableNotified) {
        return;
    }
    component->enableNotified = false;
    for (std::size_t k = 0; k < Component::FRAME_HOOKS; ++k) {
        SetHookLive(component, k, false, component->hookIndex[k]);
    }
    component->OnDisable();
}

void World::RunStarts()
{
    // Starts may create components; those start next frame, before their first Update.
    auto pending = std::move(S().pendingStart);
    S().pendingStart.clear();
    for (auto& weak : pending) {
        auto c = weak.lock();
        if (!c || c->started || c->destroyRequested) {
            continue;
        }
        // A component that is inactive now leaves the queue without starting. EnableComponent
        // queues it again when it is next enabled.
        if (c->IsActiveAndEnabled()) {
            // Set before Start, so started means that Start has at least begun.
            c->started = true;
            c->Start();
        }
    }
}

// Runs one frame hook over its list, then drops the entries that were
// destroyed or found empty. Components made during the pass go last and
// wait for the next frame, as in the full list.
template <class Hook>
void World::RunFrameHook(std::size_t k, Hook hook)
{
    auto& list = S().hookLists[k];
    auto& live = S().hookLive[k];
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The list may grow during the pass; index it afresh each time.
        if (live[i] == 0) {
            continue;
        }
        Component* c = list[i];
        // The live flag alone is not enough: the slot may be null, or the hook already known to be
        // empty.
        if (c && !c->skipsHook[k] && c->IsActiveAndEnabled()) {
            hook(c);
        }
    }
    // A sleeping component's hook has not run since it was last looked at,
    // so it cannot have turned out empty: it stays without being read.
    std::size_t kept = 0;
    // Closes the gaps in place while keeping the order. For [A, null, B asleep, C empty], A stays
    // at 0, B moves to 1 with its hookIndex updated, C is dropped and both lists shrink to 2.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (c && (live[i] == 0 || !c->skipsHook[k])) {
            if (kept != i) {
                c->hookIndex[k] = kept;
            }
            live[kept] = live[i];
            list[kept++] = c;
        }
    }
    list.resize(kept);
    live.resize(kept);
}

void World::RunUpdates()
{
    RunFrameHook(static_cast<std::size_t>(Component::FrameHook::Update), [](Component* c) {
        // A component enabled after this frame's RunStarts is live already but has not started, so
        // it is passed over until its Start has run.
        if (c->started) {
            c->Update();
        }
    });
}

void World::RunFixedUpdates()
{
    RunFrameHook(static_cast<std::size_t>(Component::FrameHook::FixedUpdate), [](Component* c) {
        if (c->started) {
            c->FixedUpdate();
        }
    });
}

void World::RunLateUpdates()
{
    RunFrameHook(static_cast<std::size_t>(Component::FrameHook::LateUpdate), [](Component* c) {
        if (c->started) {
            c->LateUpdate();
        }
    });
}

void World::BroadcastFocus(bool hasFocus)
{
    RunHook([hasFocus](Component* c) { c->OnApplicationFocus(hasFocus); });
}

void World::BroadcastQuit()
{
    RunHook([](Component* c) { c->OnApplicationQuit(); });
}

// Flags the whole subtree at once, so code later in the frame sees it as going away, but queues
// only the root: DestroyNow collects the descendants again, including any added in the meantime.
void World::RequestDestroy(GameObject* object)
{
    if (object->destroyRequested) {
        return;
    }
    std::vector<GameObject*> subtree;
    MarkDestroyRequested(object, subtree);
    for (GameObject* o : subtree) {
        o->destroyRequested = true;
        for (auto& c : o->components) {
            c->destroyRequested = true;
        }
    }
    S().destroyObjects.push_back(object->weak_from_this());
}

void World::RequestDestroy(Component* component)
{
    if (component->destroyRequested) {
        return;
    }
    // Other code reaches the hierarchy through GetTransform without a null check, so an object
    // must keep its transform for as long as it lives.
    if (component == component->gameObject->GetTransform()) {
        Log::Error("A transform cannot be destroyed on its own; destroy its object instead");
        return;
    }
    component->destroyRequested = true;
    S().destroyComponents.push_back(component->weak_from_this());
}

// Runs the closing hooks and takes the component out of the lists. It does not free it: the owning
// object's components vector still holds it until FlushDestroys erases it or the object goes.
void World::DestroyComponentNow(Component* component)
{
    if (component->destroyed) {
        return;
    }
    component->destroyRequested = true;
    Routines::Scheduler::StopAll(component);
    if (component->enableNotified) {
        component->enableNotified = false;
        component->OnDisable();
    }
    for (std::size_t k = 0; k < Component::FRAME_HOOKS; ++k) {
        SetHookLive(component, k, false, component->hookIndex[k]);
    }
    // OnDestroy pairs with Awake: a component on an object that was never active gets neither.
    if (component->awoken) {
        component->OnDestroy();
    }
    component->destroyed = true;
    auto& list = S().components;
    // The slot is nulled rather than erased, so a pass walking the list by index keeps its place.
    if (component->registryIndex < list.size() && list[component->registryIndex] == component) {
        list[component->registryIndex] = nullptr;
        S().componentsDirty = true;
    }
    for (std::size_t k = 0; k < Component::FRAME_HOOKS; ++k) {
        auto& hooked = S().hookLists[k];
        const std::size_t at = component->hookIndex[k];
        if (at < hooked.size() && hooked[at] == component) {
            hooked[at] = nullptr;
        }
    }
}

// Destroys the object and its subtree at once. An object already destroyed no longer sits in its
// slot, so a second call does nothing.
void World::DestroyNow(GameObject* object)
{
    if (!object || object->worldIndex >= S().objects.size() || S().objects[object->worldIndex].get() != object) {
        return;
    }
    // Keep the object alive through its own hooks.
    std::shared_ptr<GameObject> keep = S().objects[object->worldIndex];
    std::vector<GameObject*> subtree;
    MarkDestroyRequested(object, subtree);
    for (GameObject* o : subtree) {
        o->destroyRequested = true;
        for (auto& c : o->components) {
            c->destroyRequested = true;
        }
    }
    // Clearing the slots below may release the last owner of an object. These references keep the
    // whole subtree alive until the links between its members have been cut.
    std::vector<std::shared_ptr<GameObject>> keepAll;
    for (GameObject* o : subtree) {
        keepAll.push_back(S().objects[o->worldIndex]);
    }
    // All components of the subtree go through their hooks before any object leaves the registry,
    // so the hooks can still reach parents and children.
    for (GameObject* o : subtree) {
        for (std::size_t i = 0; i < o->components.size(); ++i) {
            DestroyComponentNow(o->components[i].get());
        }
    }
    // Takes the root out of its parent's child list, since that parent lives on.
    object->GetTransform()->DetachFromParent();
    for (GameObject* o : subtree) {
        o->activeInHierarchy = false;
        S().objects[o->worldIndex] = nullptr;
        S().objectsDirty = true;
    }
    // Break child links so nothing points into freed memory.
    for (GameObject* o : subtree) {
        o->transform->children.clear();
        o->transform->parent = nullptr;
    }
}

void World::FlushDestroys()
{
    State& s = S();
    // OnDisable and OnDestroy may request further destruction, so this repeats until both queues
    // stay empty.
    while (!s.destroyObjects.empty() || !s.destroyComponents.empty()) {
        auto components = std::move(s.destroyComponents);
        s.destroyComponents.clear();
        for (auto& weak : components) {
            if (auto c = weak.lock()) {
                DestroyComponentNow(c.get());
                // The locked pointer c keeps the component alive while its entry in the object's
                // vector is erased.
                auto& list = c->gameObject->components;
                list.erase(std::remove(list.begin(), list.end(), c), list.end());
            }
        }
        auto objects = std::move(s.destroyObjects);
        s.destroyObjects.clear();
        for (auto& weak : objects) {
            if (auto o = weak.lock()) {
                DestroyNow(o.get());
            }
        }
    }
    if (s.objectsDirty) {
        // Later objects move down, so every index is written again: in [A, null, C], C goes from
        // worldIndex 2 to 1.
        std::erase(s.objects, nullptr);
        for (std::size_t i = 0; i < s.objects.size(); ++i) {
            s.objects[i]->worldIndex = i;
        }
        s.objectsDirty = false;
    }
    if (s.componentsDirty) {
        std::erase(s.components, nullptr);
        for (std::size_t i = 0; i < s.components.size(); ++i) {
            s.components[i]->registryIndex = i;
        }
        s.componentsDirty = false;
    }
}

void World::Reset()
{
    State& s = S();
    s.holdDepth = 0;
    s.held.clear();
    // Roots first; children go with them.
    for (std::size_t i = 0; i < s.objects.size(); ++i) {
        // DestroyNow only nulls slots, so the indices hold still, and objects created by closing
        // hooks land at the end and are visited too.
        GameObject* o = s.objects[i].get();
        if (o && !o->GetTransform()->Parent()) {
            DestroyNow(o);
        }
    }
    // Waiting destroy requests are dropped, including those made by the hooks just run. With both
    // queues empty, FlushDestroys only compacts the lists.
    s.destroyObjects.clear();
    s.destroyComponents.clear();
    FlushDestroys();
    s.objects.clear();
    s.components.clear();
    for (auto& hooked : s.hookLists) {
        hooked.clear();
    }
    for (auto& live : s.hookLive) {
        live.clear();
    }
    s.pendingStart.clear();
    Routines::Scheduler::Reset();
}

} // namespace Engine::Core
