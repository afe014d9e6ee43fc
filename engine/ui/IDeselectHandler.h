#pragma once

namespace Engine::UI {

class BaseEventData;

// Implemented by a component that wants to know when the object stopped being the selection.
class IDeselectHandler {
public:
    virtual void OnDeselect(BaseEventData& eventData) = 0;

protected:
    ~IDeselectHandler() = default;
};

} // namespace Engine::UI
