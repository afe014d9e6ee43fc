#pragma once

namespace Engine::UI {

class PointerEventData;

// Implemented by a component that wants to know when the pointer moved onto the object or one of its children.
class IPointerEnterHandler {
public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;

protected:
    ~IPointerEnterHandler() = default;
};

} // namespace Engine::UI
