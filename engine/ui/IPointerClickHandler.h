#pragma once

namespace Engine::UI {

class PointerEventData;

// Implemented by a component that wants to know when a press and release both landed on the object.
class IPointerClickHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;

protected:
    ~IPointerClickHandler() = default;
};

} // namespace Engine::UI
