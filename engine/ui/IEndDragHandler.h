#pragma once

namespace Engine::UI {

class PointerEventData;

// Implemented by a component that wants to know when the drag ended with the release.
class IEndDragHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;

protected:
    ~IEndDragHandler() = default;
};

} // namespace Engine::UI
