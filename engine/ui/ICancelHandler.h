#pragma once

namespace Engine::UI {

class BaseEventData;

// Implemented by a component that wants to know when cancel was pressed while the object is selected.
class ICancelHandler {
public:
    virtual void OnCancel(BaseEventData& eventData) = 0;

protected:
    ~ICancelHandler() = default;
};

} // namespace Engine::UI
