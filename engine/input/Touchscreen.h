#pragma once

#include "engine/core/Vector2.h"
#include "engine/input/InputDevice.h"

#include <array>
#include <cstdint>

namespace Engine::Input {

// Up to TOUCH_COUNT fingers in slots "touch0".."touch9", and "primaryTouch": the
// finger that went down while no primary touch was in progress; it stays primary
// until it lifts. Positions as for the mouse: pixels, origin bottom-left, y up.
class Touchscreen : public InputDevice {
public:
    static constexpr int TOUCH_COUNT = 10;
    // Floats per touch: position (2), delta (2), press, touchId.
    static constexpr int TOUCH_SIZE = 6;
    static constexpr int POSITION = 0;
    static constexpr int DELTA = 2;
    static constexpr int PRESS = 4;
    static constexpr int TOUCH_ID = 5;
    static constexpr int PRIMARY = 0;
    static constexpr int FIRST_TOUCH = TOUCH_SIZE;
    static constexpr int STATE_SIZE = TOUCH_SIZE * (TOUCH_COUNT + 1);

    struct TouchState {
        bool pressed = false;
        int touchId = 0;
        Core::Vector2 position;
        Core::Vector2 delta;
        bool began = false; // went down this frame
        bool ended = false; // lifted this frame
    };

    Touchscreen(InputSystem& system, std::string name = "Touchscreen");

    TouchState PrimaryTouch() const;
    TouchState Touch(int slot) const;
    int ActiveTouchCount() const;

    // Backend feed; `finger` is the backend's own id for the finger. A finger
    // beyond TOUCH_COUNT at once is ignored.
    void BeginTouch(std::int64_t finger, Core::Vector2 position);
    void MoveTouch(std::int64_t finger, Core::Vector2 position);
    void EndTouch(std::int64_t finger, Core::Vector2 position);
    void EndAllTouches();

private:
    TouchState ReadTouch(int base) const;
    int SlotOf(std::int64_t finger) const;

    std::array<std::int64_t, TOUCH_COUNT> fingers{};
    std::array<bool, TOUCH_COUNT> used{};
    int primarySlot = -1;
    int nextTouchId = 1;
};

} // namespace Engine::Input
