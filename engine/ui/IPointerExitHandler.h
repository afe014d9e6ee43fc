#pragma once

namespace Engine::UI {

class PointerEventData;

// Implemented by a component that wants to know when the pointer left the object and its children.
class IPointerExitHandler {
public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;

protected:
    ~IPointerExitHandler() = default;
};

} // namespace Engine::UI
