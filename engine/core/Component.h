#pragma once

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Core {

class GameObject;
class Transform;

// Base of everything attached to a scene object. The hooks are called by the
// frame loop in this order of life: Awake (once, when the object is first
// active), OnEnable, Start (once, before the first Update, only while active
// and enabled), Update / FixedUpdate / LateUpdate every frame, OnDisable,
// OnDestroy (deferred to the end of the frame of the destroy request).
class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* GetGameObject() const { return gameObject; }
    Transform* GetTransform() const { return transform; }

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled, on an object that is active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyRequested; }

    template <class T>
    T* GetComponent() const;

    // Frame routines run on this component and end silently when it is
    // destroyed or its object is deactivated.
    Routines::RoutineHandle StartRoutine(Routines::Routine routine);
    void StopRoutine(const Routines::RoutineHandle& handle);
    void StopAllRoutines();

    // Named operations that animation events and SendMessage can call.
    void RegisterMessage(std::string name, std::function<void()> handler);
    bool ReceiveMessage(std::string_view name);

    template <class T>
    Ref<T> SelfRef()
    {
        return Ref<T>(std::weak_ptr<Component>(weak_from_this()), static_cast<T*>(this));
    }

    // The per-frame hooks the world keeps a list for.
    enum class FrameHook : std::size_t { Update, FixedUpdate, LateUpdate, Count };
    static constexpr std::size_t FRAME_HOOKS = static_cast<std::size_t>(FrameHook::Count);

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base frame hooks tell the world this kind has nothing to do there,
    // so it stops calling them: only components that override a hook pay
    // for it every frame (most of a scene's components are renderers and
    // colliders). An override must not call these.
    virtual void Update() { skipsHook[static_cast<std::size_t>(FrameHook::Update)] = true; }
    virtual void FixedUpdate() { skipsHook[static_cast<std::size_t>(FrameHook::FixedUpdate)] = true; }
    virtual void LateUpdate() { skipsHook[static_cast<std::size_t>(FrameHook::LateUpdate)] = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool hasFocus) { (void)hasFocus; }
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class World;

    GameObject* gameObject = nullptr;
    // The object's transform, kept here because renderers and walkers ask
    // for it every frame and the object itself is seldom in cache.
    Transform* transform = nullptr;
    std::size_t registryIndex = 0;
    // Place in each frame hook's list, and whether the hook turned out empty.
    std::array<std::size_t, FRAME_HOOKS> hookIndex{};
    std::array<bool, FRAME_HOOKS> skipsHook{};
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enableNotified = false;
    bool destroyRequested = false;
    bool destroyed = false;
    std::vector<std::pair<std::string, std::function<void()>>> messages;
};

} // namespace Engine::Core

// GameObject's template bodies need the complete Component above.
#include "engine/core/GameObject.h"
