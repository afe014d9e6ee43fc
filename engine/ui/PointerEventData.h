#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/RaycastResult.h"

#include <vector>

namespace Engine::UI {

// The state of one pointer (the mouse, or one finger) as the event system
// tracks it, handed to pointer handlers. Positions are screen pixels, origin
// bottom-left, y up.
class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left, Right, Middle };

    explicit PointerEventData(EventSystem* system) : BaseEventData(system) {}

    int pointerId = 0;
    bool isTouch = false;
    InputButton button = InputButton::Left;
    Core::Vector2 position{};
    // Movement since the previous sample.
    Core::Vector2 delta{};
    Core::Vector2 pressPosition{};
    // Wheel notches this sample; y > 0 turns away from the user.
    Core::Vector2 scrollDelta{};

    // The object the pointer is over (whose enter was sent last) and the ones
    // that received enter up the hierarchy.
    Core::Ref<Core::GameObject> pointerEnter;
    std::vector<Core::Ref<Core::GameObject>> hovered;
    // The object that took the press (down or click handler), the raw hit at
    // press time, the previous press, and the object being dragged.
    Core::Ref<Core::GameObject> pointerPress;
    Core::Ref<Core::GameObject> rawPointerPress;
    Core::Ref<Core::GameObject> lastPress;
    Core::Ref<Core::GameObject> pointerDrag;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool pressed = false;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0.0;

    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return scrollDelta.SqrMagnitude() > 0.0f; }
};

} // namespace Engine::UI
