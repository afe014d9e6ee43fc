#pragma once

namespace Engine::UI {

class PointerEventData;

// Implemented by a component that wants to know when the wheel turned over the object.
class IScrollHandler {
public:
    virtual void OnScroll(PointerEventData& eventData) = 0;

protected:
    ~IScrollHandler() = default;
};

} // namespace Engine::UI
