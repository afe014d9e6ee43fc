#pragma once

namespace Engine::UI {

class PointerEventData;

// Implemented by a component that wants to know when a press landed on a drag target; dragging may follow.
class IInitializePotentialDragHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;

protected:
    ~IInitializePotentialDragHandler() = default;
};

} // namespace Engine::UI
