#pragma once

#include "engine/input/InputBackend.h"

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>

namespace Engine::Input {

class Gamepad;
class InputDevice;
class Keyboard;
class Mouse;
class Touchscreen;

// Devices from SDL. Poll() drains SDL's event queue once per frame; it is the
// only place the game pumps SDL events, so every event that is not input
// (window, focus, quit, text) is handed on to the platform layer's handler.
//
// Pointer positions become window pixels with the origin at the bottom-left, y up.
// SDL's own mouse-from-touch and touch-from-mouse copies are dropped so that one
// finger is not also a click.
class SdlInputBackend : public InputBackend {
public:
    using EventHandler = std::function<void(const SDL_Event&)>;

    SdlInputBackend();
    ~SdlInputBackend() override;
    SdlInputBackend(const SdlInputBackend&) = delete;
    SdlInputBackend& operator=(const SdlInputBackend&) = delete;

    // Receives every event that is not keyboard, mouse, touch or controller input.
    void SetOtherEventHandler(EventHandler handler) { otherEvents = std::move(handler); }
    // Window used to flip pointer y when an event names none (tests, early events).
    void SetWindow(SDL_Window* window) { defaultWindow = window; }

    void Attach(InputSystem& system) override;
    void Poll(InputSystem& system) override;
    void Detach(InputSystem& system) override;

    // Handles one event as Poll would (the platform layer may pump events itself).
    void HandleEvent(InputSystem& system, const SDL_Event& event);

    static SDL_Scancode ScancodeOf(int key);

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        Gamepad* device = nullptr;
        bool holdRumble = false;
        float low = 0.0f;
        float high = 0.0f;
        std::uint32_t issuedAt = 0;
    };

    void OpenController(InputSystem& system, int deviceIndex);
    void CloseController(InputSystem& system, SDL_JoystickID instance);
    Touchscreen* TouchscreenFor(InputSystem& system, SDL_TouchID touch);
    float FlipY(std::uint32_t windowId, float y, float& scale) const;
    void RefreshRumble();

    bool ownsSubsystems = false;
    EventHandler otherEvents;
    SDL_Window* defaultWindow = nullptr;
    Keyboard* keyboard = nullptr;
    Mouse* mouse = nullptr;
    std::map<SDL_TouchID, Touchscreen*> touchscreens;
    std::map<SDL_JoystickID, Pad> pads;
};

} // namespace Engine::Input
