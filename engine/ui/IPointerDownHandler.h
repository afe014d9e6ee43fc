#pragma once

namespace Engine::UI {

class PointerEventData;

// Implemented by a component that wants to know when a press began over the object.
class IPointerDownHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;

protected:
    ~IPointerDownHandler() = default;
};

} // namespace Engine::UI
