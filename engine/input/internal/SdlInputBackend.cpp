/*
 * Turns SDL events into state changes on the engine's input devices and hands what is left to
 * another handler. Attach creates the devices that exist at that time; controllers and touch
 * devices seen later are added while events are handled. Events find their device through two
 * maps, one keyed by SDL touch id and one by joystick instance id, so an entry must exist before
 * its events count. Conversion to the engine's ranges and axes happens here, before a device is
 * written. Long rumbles need Poll to keep running, because each pass renews those about to run
 * out.
 */
#include "engine/input/internal/SdlInputBackend.h"

#include "engine/core/Log.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Key.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

namespace Engine::Input {

namespace {

// Indexed by Key.
constexpr std::array<SDL_Scancode, KEY_COUNT> SCANCODES = {
    SDL_SCANCODE_SPACE, // Space
    SDL_SCANCODE_RETURN, // Enter
    SDL_SCANCODE_TAB, // Tab
    SDL_SCANCODE_GRAVE, // Backquote
    SDL_SCANCODE_APOSTROPHE, // Quote
    SDL_SCANCODE_SEMICOLON, // Semicolon
    SDL_SCANCODE_COMMA, // Comma
    SDL_SCANCODE_PERIOD, // Period
    SDL_SCANCODE_SLASH, // Slash
    SDL_SCANCODE_BACKSLASH, // Backslash
    SDL_SCANCODE_LEFTBRACKET, // LeftBracket
    SDL_SCANCODE_RIGHTBRACKET, // RightBracket
    SDL_SCANCODE_MINUS, // Minus
    SDL_SCANCODE_EQUALS, // Equals
    SDL_SCANCODE_A, // A
    SDL_SCANCODE_B, // B
    SDL_SCANCODE_C, // C
    SDL_SCANCODE_D, // D
    SDL_SCANCODE_E, // E
    SDL_SCANCODE_F, // F
    SDL_SCANCODE_G, // G
    SDL_SCANCODE_H, // H
    SDL_SCANCODE_I, // I
    SDL_SCANCODE_J, // J
    SDL_SCANCODE_K, // K
    SDL_SCANCODE_L, // L
    SDL_SCANCODE_M, // M
    SDL_SCANCODE_N, // N
    SDL_SCANCODE_O, // O
    SDL_SCANCODE_P, // P
    SDL_SCANCODE_Q, // Q
    SDL_SCANCODE_R, // R
    SDL_SCANCODE_S, // S
    SDL_SCANCODE_T, // T
    SDL_SCANCODE_U, // U
    SDL_SCANCODE_V, // V
    SDL_SCANCODE_W, // W
    SDL_SCANCODE_X, // X
    SDL_SCANCODE_Y, // Y
    SDL_SCANCODE_Z, // Z
    SDL_SCANCODE_0, // Digit0
    SDL_SCANCODE_1, // Digit1
    SDL_SCANCODE_2, // Digit2
    SDL_SCANCODE_3, // Digit3
    SDL_SCANCODE_4, // Digit4
    SDL_SCANCODE_5, // Digit5
    SDL_SCANCODE_6, // Digit6
    SDL_SCANCODE_7, // Digit7
    SDL_SCANCODE_8, // Digit8
    SDL_SCANCODE_9, // Digit9
    SDL_SCANCODE_LSHIFT, // LeftShift
    SDL_SCANCODE_RSHIFT, // RightShift
    SDL_SCANCODE_LALT, // LeftAlt
    SDL_SCANCODE_RALT, // RightAlt
    SDL_SCANCODE_LCTRL, // LeftCtrl
    SDL_SCANCODE_RCTRL, // RightCtrl
    SDL_SCANCODE_LGUI, // LeftMeta
    SDL_SCANCODE_RGUI, // RightMeta
    SDL_SCANCODE_APPLICATION, // ContextMenu
    SDL_SCANCODE_ESCAPE, // Escape
    SDL_SCANCODE_LEFT, // LeftArrow
    SDL_SCANCODE_RIGHT, // RightArrow
    SDL_SCANCODE_UP, // UpArrow
    SDL_SCANCODE_DOWN, // DownArrow
    SDL_SCANCODE_BACKSPACE, // Backspace
    SDL_SCANCODE_PAGEDOWN, // PageDown
    SDL_SCANCODE_PAGEUP, // PageUp
    SDL_SCANCODE_HOME, // Home
    SDL_SCANCODE_END, // End
    SDL_SCANCODE_INSERT, // Insert
    SDL_SCANCODE_DELETE, // Delete
    SDL_SCANCODE_CAPSLOCK, // CapsLock
    SDL_SCANCODE_NUMLOCKCLEAR, // NumLock
    SDL_SCANCODE_PRINTSCREEN, // PrintScreen
    SDL_SCANCODE_SCROLLLOCK, // ScrollLock
    SDL_SCANCODE_PAUSE, // Pause
    SDL_SCANCODE_KP_ENTER, // NumpadEnter
    SDL_SCANCODE_KP_DIVIDE, // NumpadDivide
    SDL_SCANCODE_KP_MULTIPLY, // NumpadMultiply
    SDL_SCANCODE_KP_PLUS, // NumpadPlus
    SDL_SCANCODE_KP_MINUS, // NumpadMinus
    SDL_SCANCODE_KP_PERIOD, // NumpadPeriod
    SDL_SCANCODE_KP_EQUALS, // NumpadEquals
    SDL_SCANCODE_KP_0, // Numpad0
    SDL_SCANCODE_KP_1, // Numpad1
    SDL_SCANCODE_KP_2, // Numpad2
    SDL_SCANCODE_KP_3, // Numpad3
    SDL_SCANCODE_KP_4, // Numpad4
    SDL_SCANCODE_KP_5, // Numpad5
    SDL_SCANCODE_KP_6, // Numpad6
    SDL_SCANCODE_KP_7, // Numpad7
    SDL_SCANCODE_KP_8, // Numpad8
    SDL_SCANCODE_KP_9, // Numpad9
    SDL_SCANCODE_F1, // F1
    SDL_SCANCODE_F2, // F2
    SDL_SCANCODE_F3, // F3
    SDL_SCANCODE_F4, // F4
    SDL_SCANCODE_F5, // F5
    SDL_SCANCODE_F6, // F6
    SDL_SCANCODE_F7, // F7
    SDL_SCANCODE_F8, // F8
    SDL_SCANCODE_F9, // F9
    SDL_SCANCODE_F10, // F10
    SDL_SCANCODE_F11, // F11
    SDL_SCANCODE_F12, // F12
};

// Inverse of SCANCODES, built on the first call and then shared, so that a key event costs one
// array read instead of a search.
const std::array<int, SDL_NUM_SCANCODES>& KeyOfScancode()
{
    static const std::array<int, SDL_NUM_SCANCODES> table = [] {
        std::array<int, SDL_NUM_SCANCODES> t{};
        // Key 0 is Space, so a table left at zero would turn each unmapped scancode into a Space
        // press; -1 marks those instead.
        t.fill(-1);
        for (int k = 0; k < KEY_COUNT; ++k) {
            t[static_cast<std::size_t>(SCANCODES[static_cast<std::size_t>(k)])] = k;
        }
        return t;
    }();
    return table;
}

// SDL holds a rumble at most this long; a held one is renewed before it runs out.
constexpr std::uint32_t SDL_RUMBLE_MAX_MS = 0xFFFF;
// Well under the 65535 ms limit, which leaves about 35 seconds for a late Poll before the motor
// would stop.
constexpr std::uint32_t RUMBLE_RENEW_MS = 30000;

// Sint16 reaches one step further down than up: -32768 / 32767 is just below -1, so it is clamped,
// while 32767 gives exactly 1.
float AxisValue(Sint16 v) { return std::max(-1.0f, static_cast<float>(v) / 32767.0f); }

// Face buttons go by their place on the pad, not by letter: A is South, Y is North. Buttons
// without an engine counterpart give -1, which callers must test before using the result as an
// offset or enum value.
int GamepadButtonOf(Uint8 button)
{
    using B = Gamepad::Button;
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return static_cast<int>(B::South);
    case SDL_CONTROLLER_BUTTON_B:
        return static_cast<int>(B::East);
    case SDL_CONTROLLER_BUTTON_X:
        return static_cast<int>(B::West);
    case SDL_CONTROLLER_BUTTON_Y:
        return static_cast<int>(B::North);
    case SDL_CONTROLLER_BUTTON_BACK:
        return static_cast<int>(B::Select);
    case SDL_CONTROLLER_BUTTON_GUIDE:
        return static_cast<int>(B::System);
    case SDL_CONTROLLER_BUTTON_START:
        return static_cast<int>(B::Start);
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return static_cast<int>(B::LeftStickPress);
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return static_cast<int>(B::RightStickPress);
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return static_cast<int>(B::LeftShoulder);
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return static_cast<int>(B::RightShoulder);
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return static_cast<int>(B::DpadUp);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return static_cast<int>(B::DpadDown);
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return static_cast<int>(B::DpadLeft);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return static_cast<int>(B::DpadRight);
    case SDL_CONTROLLER_BUTTON_MISC1:
        return static_cast<int>(B::Mic);
    case SDL_CONTROLLER_BUTTON_TOUCHPAD:
        return static_cast<int>(B::Touchpad);
    default:
        return -1;
    }
}

// As with gamepad buttons, -1 means that the engine has no such button; the two extra side buttons
// become Back and Forward.
int MouseButtonOf(Uint8 button)
{
    using B = Mouse::Button;
    switch (button) {
    case SDL_BUTTON_LEFT:
        return static_cast<int>(B::Left);
    case SDL_BUTTON_RIGHT:
        return static_cast<int>(B::Right);
    case SDL_BUTTON_MIDDLE:
        return static_cast<int>(B::Middle);
    case SDL_BUTTON_X1:
        return static_cast<int>(B::Back);
    case SDL_BUTTON_X2:
        return static_cast<int>(B::Forward);
    default:
        return -1;
    }
}

} // namespace

// The range check lets callers pass a key number from outside the enum; they get
// SDL_SCANCODE_UNKNOWN instead of a read past the table.
SDL_Scancode SdlInputBackend::ScancodeOf(int key)
{
    return key >= 0 && key < KEY_COUNT ? SCANCODES[static_cast<std::size_t>(key)] : SDL_SCANCODE_UNKNOWN;
}

SdlInputBackend::SdlInputBackend()
{
    // ownsSubsystems is set only when both subsystems start together, because the destructor quits
    // both with the same flags and SDL counts each start and quit.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) == 0) {
        ownsSubsystems = true;
    } else {
        Core::Log::Warning(std::string("Gamepads are unavailable: ") + SDL_GetError());
        // The combined start can fail because of controllers alone, so events are tried again by
        // themselves to keep keyboard, mouse and touch working.
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
            Core::Log::Error(std::string("SDL events are unavailable: ") + SDL_GetError());
        }
    }
}

SdlInputBackend::~SdlInputBackend()
{
    // Controllers have to be closed while the controller subsystem is still running, so this loop
    // comes before the quit. After Detach the map is empty and there is nothing left to close.
    for (auto& [instance, pad] : pads) {
        if (pad.controller != nullptr) {
            SDL_GameControllerClose(pad.controller);
        }
    }
    pads.clear();
    if (ownsSubsystems) {
        SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    }
}

void SdlInputBackend::Attach(InputSystem& system)
{
    keyboard = &system.AddDevice<Keyboard>("Keyboard");
    mouse = &system.AddDevice<Mouse>("Mouse");
    // Touch devices that SDL doesn't list yet are not lost: TouchscreenFor adds them when their
    // first finger event arrives.
    for (int i = 0; i < SDL_GetNumTouchDevices(); ++i) {
        TouchscreenFor(system, SDL_GetTouchDevice(i));
    }
    // Controllers plugged in before now may have had their "added" event pumped already.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        // If the "added" event is still queued, it will ask for the same controller again, and
        // OpenController then finds the instance id in the map and does nothing.
        OpenController(system, i);
    }
}

void SdlInputBackend::Detach(InputSystem& system)
{
    for (auto& [instance, pad] : pads) {
        if (pad.device != nullptr) {
            // The handler captures this backend, so it is cleared before the device is given up.
            pad.device->SetRumbleHandler({});
            system.RemoveDevice(*pad.device);
            pad.device = nullptr;
        }
        if (pad.controller != nullptr) {
            SDL_GameControllerClose(pad.controller);
            pad.controller = nullptr;
        }
    }
    pads.clear();
    // With these null, HandleEvent drops key and mouse events until Attach runs again.
    keyboard = nullptr;
    mouse = nullptr;
    touchscreens.clear();
}

void SdlInputBackend::Poll(InputSystem& system)
{
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        HandleEvent(system, event);
    }
    // Runs after the queue is empty, so a pad whose removal was in this batch is already gone from
    // the map.
    RefreshRumble();
}

// Converts y from window units, measured down from the top, to pixels measured up from the bottom.
// The scale goes back to the caller, who needs it for x. In a window 800 x 600 units large with
// 1600 x 1200 pixels, scale is 2 and y 100 becomes (600 - 100) * 2 = 1000. The ratio of the widths
// serves both axes.
float SdlInputBackend::FlipY(std::uint32_t windowId, float y, float& scale) const
{
    SDL_Window* window = windowId != 0 ? SDL_GetWindowFromID(windowId) : nullptr;
    if (window == nullptr) {
        window = defaultWindow;
    }
    scale = 1.0f;
    // Without a window there is no height to flip against, so y comes back unchanged with scale 1.
    if (window == nullptr) {
        return y;
    }
    int w = 0;
    int h = 0;
    int pw = 0;
    int ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowSizeInPixels(window, &pw, &ph);
    // A zero width would divide by zero or wipe out the position; scale then stays 1.
    if (w > 0 && pw > 0) {
        scale = static_cast<float>(pw) / static_cast<float>(w);
    }
    return (static_cast<float>(h) - y) * scale;
}

// Finds the engine device for an SDL touch id and creates it on first use. Null means that the
// finger should be ignored.
Touchscreen* SdlInputBackend::TouchscreenFor(InputSystem& system, SDL_TouchID touch)
{
    if (touch == SDL_MOUSE_TOUCHID) {
        return nullptr;
    }
    const auto it = touchscreens.find(touch);
    if (it != touchscreens.end()) {
        return it->second;
    }
    // Trackpads report fingers too; they are not a touchscreen.
    const SDL_TouchDeviceType type = SDL_GetTouchDeviceType(touch);
    if (type == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || type == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE) {
        // The null is stored on purpose: the next event from this trackpad ends at the lookup
        // above. Code that walks the map must therefore expect null entries.
        touchscreens[touch] = nullptr;
        return nullptr;
    }
    Touchscreen* t = &system.AddDevice<Touchscreen>("Touchscreen");
    touchscreens[touch] = t;
    return t;
}

// A device index is only a position in SDL's current list and can shift when controllers come and
// go, so it is used just to open the controller; the instance id is what gets stored.
void SdlInputBackend::OpenController(InputSystem& system, int deviceIndex)
{
    if (SDL_IsGameController(deviceIndex) != SDL_TRUE) {
        return;
    }
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // Stops a controller found both by Attach and by its "added" event from becoming two gamepads.
    // A negative id means SDL could not tell, and opening goes ahead.
    if (instance >= 0 && pads.count(instance) != 0) {
        return;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        Core::Log::Warning(std::string("Could not open gamepad: ") + SDL_GetError());
        return;
    }
    // Axis, button and removal events carry this id, so it has to be the map key.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    const Gamepad::Kind kind = SDL_GameControllerGetType(controller) == SDL_CONTROLLER_TYPE_PS5
        ? Gamepad::Kind::DualSense
        : Gamepad::Kind::Generic;
    const char* name = SDL_GameControllerName(controller);
    Pad& pad = pads[id];
    pad.controller = controller;
    pad.device = &system.AddDevice<Gamepad>(kind, name != nullptr ? name : "Gamepad");
    pad.device->SetRumbleHandler([this, id](float low, float high, std::uint32_t ms) {
        // Looks the pad up by id on each call instead of holding a reference, so a call after the
        // pad has closed returns false and touches no freed entry.
        const auto it = pads.find(id);
        if (it == pads.end() || it->second.controller == nullptr) {
            return false;
        }
        Pad& p = it->second;
        // SDL can't take a duration above 65535 ms. Such a rumble is sent with the maximum and
        // renewed by RefreshRumble until another call replaces it. A 500 ms rumble passes through
        // as it is, and zero strength is never held, so a stop stays a stop.
        p.holdRumble = ms > SDL_RUMBLE_MAX_MS && (low > 0.0f || high > 0.0f);
        p.low = low;
        p.high = high;
        p.issuedAt = SDL_GetTicks();
        // Strengths are expected from 0 to 1, where 1 becomes 65535; a larger value would not fit
        // in Uint16.
        return SDL_GameControllerRumble(p.controller, static_cast<Uint16>(low * 65535.0f),
                                        static_cast<Uint16>(high * 65535.0f), std::min(ms, SDL_RUMBLE_MAX_MS)) == 0;
    });
    // What is already held when the pad appears is state, not input.
    Gamepad& g = *pad.device;
    auto axis = [&](SDL_GameControllerAxis a) { return AxisValue(SDL_GameControllerGetAxis(controller, a)); };
    // SDL's stick y grows downward and the engine's upward, hence the minus sign on both y axes,
    // here and in the axis events.
    g.WriteState(Gamepad::LEFT_STICK, {axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY)}, false);
    g.WriteState(Gamepad::RIGHT_STICK, {axis(SDL_CONTROLLER_AXIS_RIGHTX), -axis(SDL_CONTROLLER_AXIS_RIGHTY)}, false);
    g.WriteState(Gamepad::LEFT_TRIGGER, {std::max(0.0f, axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT))}, false);
    g.WriteState(Gamepad::RIGHT_TRIGGER, {std::max(0.0f, axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT))}, false);
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        const int mapped = GamepadButtonOf(static_cast<Uint8>(b));
        // Only buttons that are down get written; the others keep the new device's initial state.
        if (mapped >= 0 && SDL_GameControllerGetButton(controller, static_cast<SDL_GameControllerButton>(b)) != 0) {
            g.WriteState(Gamepad::BUTTONS + mapped, {1.0f}, false);
        }
    }
}

void SdlInputBackend::CloseController(InputSystem& system, SDL_JoystickID instance)
{
    const auto it = pads.find(instance);
    if (it == pads.end()) {
        return;
    }
    // Works on a copy and erases the entry first, so that a rumble call during removal finds no
    // pad and no later event can reach the device.
    Pad pad = it->second;
    pads.erase(it);
    if (pad.device != nullptr) {
        pad.device->SetRumbleHandler({});
        system.RemoveDevice(*pad.device);
    }
    if (pad.controller != nullptr) {
        SDL_GameControllerClose(pad.controller);
    }
}

void SdlInputBackend::RefreshRumble()
{
    const std::uint32_t now = SDL_GetTicks();
    for (auto& [instance, pad] : pads) {
        // Unsigned subtraction stays right when the tick counter wraps: issued at 4294967000 and
        // now 40000 gives 40296 ms, which is over the limit and renews.
        if (pad.holdRumble && pad.controller != nullptr && now - pad.issuedAt > RUMBLE_RENEW_MS) {
            pad.issuedAt = now;
            SDL_GameControllerRumble(pad.controller, static_cast<Uint16>(pad.low * 65535.0f),
                                     static_cast<Uint16>(pad.high * 65535.0f), SDL_RUMBLE_MAX_MS);
        }
    }
}

// Input cases end with return and go no further. Cases that end with break fall through to
// otherEvents at the bottom, so the choice between the two decides whether the platform layer sees
// an event.
void SdlInputBackend::HandleEvent(InputSystem& system, const SDL_Event& e)
{
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // While a key is held, SDL keeps sending key-down events marked as repeats; only the real
        // change of state should reach the keyboard.
        if (e.key.repeat != 0 || keyboard == nullptr) {
            return;
        }
        const auto sc = static_cast<std::size_t>(e.key.keysym.scancode);
        // The scancode comes from outside, so it is checked against the table size before it is
        // used as an index.
        const int key = sc < KeyOfScancode().size() ? KeyOfScancode()[sc] : -1;
        if (key >= 0) {
            keyboard->SetKey(static_cast<Key>(key), e.type == SDL_KEYDOWN);
        }
        return;
    }
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID || mouse == nullptr) {
            return;
        }
        float scale = 1.0f;
        // FlipY must run before x is scaled, because it fills in scale.
        const float y = FlipY(e.motion.windowID, static_cast<float>(e.motion.y), scale);
        mouse->MoveTo({static_cast<float>(e.motion.x) * scale, y});
        return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID || mouse == nullptr) {
            return;
        }
        float scale = 1.0f;
        const float y = FlipY(e.button.windowID, static_cast<float>(e.button.y), scale);
        // Moving first puts the click at the event's own position, even if no motion event came
        // before it. This also happens for buttons that have no mapping.
        mouse->MoveTo({static_cast<float>(e.button.x) * scale, y});
        const int b = MouseButtonOf(e.button.button);
        if (b >= 0) {
            mouse->SetButton(static_cast<Mouse::Button>(b), e.type == SDL_MOUSEBUTTONDOWN);
        }
        return;
    }
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID || mouse == nullptr) {
            return;
        }
        // SDL marks scrolling that the system has reversed; the sign change brings both kinds to
        // the same direction.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        // The precise values keep fractions of a wheel step, which smooth-scrolling devices send.
        mouse->AddScroll({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
        return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        Touchscreen* t = TouchscreenFor(system, e.tfinger.touchId);
        if (t == nullptr) {
            return;
        }
        SDL_Window* window = e.tfinger.windowID != 0 ? SDL_GetWindowFromID(e.tfinger.windowID) : nullptr;
        if (window == nullptr) {
            window = defaultWindow;
        }
        // Finger positions come as 0 to 1 across the window, with y down. Without a window they
        // stay in that range and only y is flipped.
        Core::Vector2 p{e.tfinger.x, 1.0f - e.tfinger.y};
        if (window != nullptr) {
            int pw = 0;
            int ph = 0;
            SDL_GetWindowSizeInPixels(window, &pw, &ph);
            // In a window of 1080 x 1920 pixels, a finger at (0.25, 0.75) lands at (270, 480).
            p = {e.tfinger.x * static_cast<float>(pw), (1.0f - e.tfinger.y) * static_cast<float>(ph)};
        }
        if (e.type == SDL_FINGERDOWN) {
            t->BeginTouch(e.tfinger.fingerId, p);
        } else if (e.type == SDL_FINGERMOTION) {
            t->MoveTouch(e.tfinger.fingerId, p);
        } else {
            t->EndTouch(e.tfinger.fingerId, p);
        }
        return;
    }
    case SDL_CONTROLLERDEVICEADDED:
        // For "added", the which field is a device index; for "removed", it is an instance id. The
        // two must not be swapped.
        OpenController(system, e.cdevice.which);
        return;
    case SDL_CONTROLLERDEVICEREMOVED:
        CloseController(system, e.cdevice.which);
        return;
    case SDL_CONTROLLERAXISMOTION: {
        const auto it = pads.find(e.caxis.which);
        if (it == pads.end() || it->second.device == nullptr) {
            return;
        }
        Gamepad& g = *it->second.device;
        const float v = AxisValue(e.caxis.value);
        switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            // An event carries one axis, but SetStick takes both, so the other half is read from
            // the current state to keep it from being reset.
            g.SetStick(Gamepad::Stick::Left, {v, g.StateAt(Gamepad::LEFT_STICK + 1)});
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            g.SetStick(Gamepad::Stick::Left, {g.StateAt(Gamepad::LEFT_STICK), -v});
            break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            g.SetStick(Gamepad::Stick::Right, {v, g.StateAt(Gamepad::RIGHT_STICK + 1)});
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            g.SetStick(Gamepad::Stick::Right, {g.StateAt(Gamepad::RIGHT_STICK), -v});
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            g.SetTrigger(Gamepad::Trigger::Left, v);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            g.SetTrigger(Gamepad::Trigger::Right, v);
            break;
        default:
            break;
        }
        return;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const auto it = pads.find(e.cbutton.which);
        const int b = GamepadButtonOf(e.cbutton.button);
        // Events can still arrive for a pad that was never opened or is already closed; they are
        // dropped here, as are buttons without a mapping.
        if (it != pads.end() && it->second.device != nullptr && b >= 0) {
            it->second.device->SetButton(static_cast<Gamepad::Button>(b), e.type == SDL_CONTROLLERBUTTONDOWN);
        }
        return;
    }
    case SDL_CONTROLLERDEVICEREMAPPED:
    case SDL_CONTROLLERTOUCHPADDOWN:
    case SDL_CONTROLLERTOUCHPADMOTION:
    case SDL_CONTROLLERTOUCHPADUP:
    case SDL_CONTROLLERSENSORUPDATE:
    case SDL_JOYAXISMOTION:
    case SDL_JOYBALLMOTION:
    case SDL_JOYHATMOTION:
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
    case SDL_JOYBATTERYUPDATED:
        // The controller events above carry the same input in mapped form.
        return;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Releases that happen while another window has focus never reach us.
            if (keyboard != nullptr) {
                keyboard->ReleaseAllKeys();
            }
            if (mouse != nullptr) {
                mouse->ReleaseAllButtons();
            }
            for (auto& [id, t] : touchscreens) {
                if (t != nullptr) {
                    t->EndAllTouches();
                }
            }
        }
        // Focus loss also goes on to the platform handler, like other window events.
        break;
    default:
        break;
    }
    // Calling an empty std::function throws, so the handler is optional only thanks to this test.
    if (otherEvents) {
        otherEvents(e);
    }
}

} // namespace Engine::Input
