#pragma once

namespace Engine::UI {

class PointerEventData;

// Implemented by a component that wants to know when the pointer moved while dragging the object.
class IDragHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;

protected:
    ~IDragHandler() = default;
};

} // namespace Engine::UI
