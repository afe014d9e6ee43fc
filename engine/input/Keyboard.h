#pragma once

#include "engine/input/InputDevice.h"
#include "engine/input/Key.h"

namespace Engine::Input {

// One float per key at the key's index; "anyKey", "shift", "ctrl", "alt" are derived.
class Keyboard : public InputDevice {
public:
    Keyboard(InputSystem& system, std::string name = "Keyboard");

    bool IsKeyPressed(Key key) const;
    bool WasKeyPressedThisFrame(Key key) const;
    bool WasKeyReleasedThisFrame(Key key) const;
    bool AnyKeyPressed() const;

    // Backend feed.
    void SetKey(Key key, bool down);
    void ReleaseAllKeys();
};

} // namespace Engine::Input
