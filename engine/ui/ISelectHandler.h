#pragma once

namespace Engine::UI {

class BaseEventData;

// Implemented by a component that wants to know when the object became the event system's selection.
class ISelectHandler {
public:
    virtual void OnSelect(BaseEventData& eventData) = 0;

protected:
    ~ISelectHandler() = default;
};

} // namespace Engine::UI
