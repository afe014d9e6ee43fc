#pragma once

namespace Engine::UI {

class PointerEventData;

// Implemented by a component that wants to know when the pressed pointer moved past the drag threshold.
class IBeginDragHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;

protected:
    ~IBeginDragHandler() = default;
};

} // namespace Engine::UI
