/*
 * Stores position, motion, wheel and buttons as floats at fixed offsets and reads them back.
 * Motion and wheel add up within a frame, while position and buttons hold the latest value. Button
 * writes use state offsets, but button queries use control indices found by name; the two
 * numberings are separate.
 */
#include "engine/input/Mouse.h"

#include "engine/input/InputSystem.h"

namespace Engine::Input {

Mouse::Mouse(InputSystem& system, std::string name)
    : InputDevice(system, *InputLayout::Find(InputLayout::MOUSE), std::move(name))
{}

Core::Vector2 Mouse::Position() const { return {StateAt(POSITION), StateAt(POSITION + 1)}; }

Core::Vector2 Mouse::Delta() const { return {StateAt(DELTA), StateAt(DELTA + 1)}; }

Core::Vector2 Mouse::Scroll() const { return {StateAt(SCROLL), StateAt(SCROLL + 1)}; }

int Mouse::ButtonControl(Button button) const
{
    // The order must match the Button enum, which indexes this list.
    static const char* const NAMES[] = {"leftButton", "rightButton", "middleButton", "forwardButton", "backButton"};
    const int i = static_cast<int>(button);
    return i >= 0 && i < static_cast<int>(Button::Count) ? FindControl(NAMES[i]) : -1;
}

bool Mouse::IsButtonPressed(Button button) const { return IsControlPressed(ButtonControl(button)); }

bool Mouse::WasButtonPressedThisFrame(Button button) const { return WasControlPressedThisFrame(ButtonControl(button)); }

bool Mouse::WasButtonReleasedThisFrame(Button button) const
{
    return WasControlReleasedThisFrame(ButtonControl(button));
}

void Mouse::MoveTo(Core::Vector2 position)
{
    // Must be computed before the position is overwritten. Moving from x 10 to 15 and then to 12
    // in one frame gives a delta of 5, then 5 - 3 = 2.
    const Core::Vector2 delta = Delta() + (position - Position());
    WriteState(POSITION, {position.x, position.y});
    WriteState(DELTA, {delta.x, delta.y});
}

void Mouse::SetButton(Button button, bool down)
{
    const int i = static_cast<int>(button);
    if (i >= 0 && i < static_cast<int>(Button::Count)) {
        // Right is 1, so it is written at offset 6 + 1 = 7.
        WriteState(BUTTONS + i, {down ? 1.0f : 0.0f});
    }
}

void Mouse::AddScroll(Core::Vector2 notches)
{
    // WriteState replaces the stored value, so the sum is formed first: 1 notch and then 2 leave
    // 3.
    const Core::Vector2 total = Scroll() + notches;
    WriteState(SCROLL, {total.x, total.y});
}

void Mouse::ReleaseAllButtons()
{
    for (int i = 0; i < static_cast<int>(Button::Count); ++i) {
        if (StateAt(BUTTONS + i) != 0.0f) {
            WriteState(BUTTONS + i, {0.0f}, false);
        }
    }
}

} // namespace Engine::Input
