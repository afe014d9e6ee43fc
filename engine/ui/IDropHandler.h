#pragma once

namespace Engine::UI {

class PointerEventData;

// Implemented by a component that wants to know when a drag was released over the object.
class IDropHandler {
public:
    virtual void OnDrop(PointerEventData& eventData) = 0;

protected:
    ~IDropHandler() = default;
};

} // namespace Engine::UI
