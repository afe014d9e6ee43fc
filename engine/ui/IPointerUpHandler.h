#pragma once

namespace Engine::UI {

class PointerEventData;

// Implemented by a component that wants to know when the press that went down on the object was released (anywhere).
class IPointerUpHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;

protected:
    ~IPointerUpHandler() = default;
};

} // namespace Engine::UI
