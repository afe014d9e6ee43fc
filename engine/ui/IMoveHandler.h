#pragma once

namespace Engine::UI {

class AxisEventData;

// Implemented by a component that wants to know when a navigation move arrived while the object is selected.
class IMoveHandler {
public:
    virtual void OnMove(AxisEventData& eventData) = 0;

protected:
    ~IMoveHandler() = default;
};

} // namespace Engine::UI
