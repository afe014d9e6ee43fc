/*
 * Feeds key states into the device and answers key queries, using the key's number both as state
 * offset and as control index. "anyKey" has no Key value and is looked up by name.
 */
#include "engine/input/Keyboard.h"

#include "engine/input/InputSystem.h"

namespace Engine::Input {

Keyboard::Keyboard(InputSystem& system, std::string name)
    : InputDevice(system, *InputLayout::Find(InputLayout::KEYBOARD), std::move(name))
{}

// Keys sit at their own index in the layout, so the control index is the key.
bool Keyboard::IsKeyPressed(Key key) const { return IsControlPressed(static_cast<int>(key)); }

bool Keyboard::WasKeyPressedThisFrame(Key key) const { return WasControlPressedThisFrame(static_cast<int>(key)); }

bool Keyboard::WasKeyReleasedThisFrame(Key key) const { return WasControlReleasedThisFrame(static_cast<int>(key)); }

bool Keyboard::AnyKeyPressed() const { return IsControlPressed(FindControl("anyKey")); }

void Keyboard::SetKey(Key key, bool down)
{
    const int k = static_cast<int>(key);
    // Keys outside the range are dropped, since their number would address state that belongs to
    // no key.
    if (k >= 0 && k < KEY_COUNT) {
        WriteState(k, {down ? 1.0f : 0.0f});
    }
}

void Keyboard::ReleaseAllKeys()
{
    for (int k = 0; k < KEY_COUNT; ++k) {
        // Skips keys already up, so they cause no write.
        if (StateAt(k) != 0.0f) {
            WriteState(k, {0.0f}, false);
        }
    }
}

} // namespace Engine::Input
