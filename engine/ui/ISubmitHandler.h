#pragma once

namespace Engine::UI {

class BaseEventData;

// Implemented by a component that wants to know when submit was pressed while the object is selected.
class ISubmitHandler {
public:
    virtual void OnSubmit(BaseEventData& eventData) = 0;

protected:
    ~ISubmitHandler() = default;
};

} // namespace Engine::UI
