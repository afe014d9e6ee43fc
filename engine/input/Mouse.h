#pragma once

#include "engine/core/Vector2.h"
#include "engine/input/InputDevice.h"

namespace Engine::Input {

// Positions are window pixels with the origin at the bottom-left corner, y up.
// The wheel reads in notches since the frame began (y > 0: away from the user).
class Mouse : public InputDevice {
public:
    enum class Button { Left, Right, Middle, Forward, Back, Count };

    static constexpr int POSITION = 0;
    static constexpr int DELTA = 2;
    static constexpr int SCROLL = 4;
    static constexpr int BUTTONS = 6;
    static constexpr int STATE_SIZE = BUTTONS + static_cast<int>(Button::Count);

    Mouse(InputSystem& system, std::string name = "Mouse");

    Core::Vector2 Position() const;
    Core::Vector2 Delta() const;
    Core::Vector2 Scroll() const;
    bool IsButtonPressed(Button button) const;
    bool WasButtonPressedThisFrame(Button button) const;
    bool WasButtonReleasedThisFrame(Button button) const;

    // Backend feed. Moving adds the motion to this frame's delta.
    void MoveTo(Core::Vector2 position);
    void SetButton(Button button, bool down);
    void AddScroll(Core::Vector2 notches);
    void ReleaseAllButtons();

private:
    int ButtonControl(Button button) const;
};

} // namespace Engine::Input
