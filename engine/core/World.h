#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace Engine::Core {

class Component;
class GameObject;
class Scene;

// Owns every live scene object and runs the component hooks for the frame loop.
class World {
public:
    // Drops every object, scene, routine and hook: a clean start (tests).
    static void Reset();

    static std::size_t ObjectCount();
    static const std::vector<std::shared_ptr<GameObject>>& Objects();

    // Frame phases.
    static void RunStarts();
    static void RunUpdates();
    static void RunFixedUpdates();
    static void RunLateUpdates();
    static void FlushDestroys();
    static void BroadcastFocus(bool hasFocus);
    static void BroadcastQuit();

    // While held, Awake/OnEnable of new objects wait until the outermost
    // hold ends, so a builder can set authored fields first (scene loads,
    // template instantiation).
    class AwakeHold {
    public:
        AwakeHold();
        ~AwakeHold();
        AwakeHold(const AwakeHold&) = delete;
        AwakeHold& operator=(const AwakeHold&) = delete;
    };
    static bool AwakeHeld();

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    friend class Scene;
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);
    friend void DestroyImmediate(GameObject*);

    static GameObject* AddObject(std::shared_ptr<GameObject> object);
    static void RegisterComponent(Component* component);
    static void QueueHeldAwake(GameObject* object);
    // Awake and OnEnable for the components of an object that just became
    // active in the hierarchy; OnDisable for one that stopped being active.
    static void ActivateComponents(GameObject* object);
    static void DeactivateComponents(GameObject* object);
    static void EnableComponent(Component* component);
    static void DisableComponent(Component* component);
    static void RequestDestroy(GameObject* object);
    static void RequestDestroy(Component* component);
    static void DestroyNow(GameObject* object);
    static void DestroyComponentNow(Component* component);
    template <class Hook>
    static void RunFrameHook(std::size_t which, Hook hook);
};

} // namespace Engine::Core
