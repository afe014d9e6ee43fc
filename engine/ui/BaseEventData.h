#pragma once

namespace Engine::Core {
class GameObject;
}

namespace Engine::UI {

class EventSystem;

// What every UI event carries: the event system it came from, and a flag a
// handler sets to say it dealt with the event.
class BaseEventData {
public:
    explicit BaseEventData(EventSystem* system) : eventSystem(system) {}
    virtual ~BaseEventData() = default;

    EventSystem* GetEventSystem() const { return eventSystem; }
    bool Used() const { return used; }
    void Use() { used = true; }
    void Reset() { used = false; }

    // The event system's current selection; setting it selects through the system.
    Core::GameObject* SelectedObject() const;
    void SetSelectedObject(Core::GameObject* object);

private:
    EventSystem* eventSystem;
    bool used = false;
};

} // namespace Engine::UI
