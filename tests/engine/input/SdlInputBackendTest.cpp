/*
 * Runs the SDL backend under an InputSystem and checks how keys, mouse, fingers, focus changes and
 * controllers arrive as device state. Push() puts an event on SDL's queue and the next
 * system->Update() takes it through the backend. Events that are not device input land in others,
 * by way of the handler set in SetUp. The order of life matters: SDL and the window exist before
 * the backend is built, and the backend goes before they do.
 */
#include "engine/input/internal/SdlInputBackend.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace Engine::Input {
namespace {

using Core::Vector2;

// Real SDL, fed with events pushed onto its queue and a virtual controller, so
// the mapping from SDL's events to devices is what is tested, without hardware.
class SdlInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The last argument 0 keeps a driver that is already set in the environment. The dummy
        // driver needs no display. This has to come before SDL_InitSubSystem, which picks the
        // driver.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        // SDL drops controller input while none of its windows has focus; the hidden test window never does.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("input test", 0, 0, 320, 200, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        // Starting SDL and creating the window can queue events of their own. Left there, they
        // would reach the first Update() and turn up in others.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        auto b = std::make_unique<SdlInputBackend>();
        // Borrowed from the unique_ptr before it is moved into the system, which owns the backend
        // from then on.
        backend = b.get();
        backend->SetWindow(window);
        backend->SetOtherEventHandler([this](const SDL_Event& e) { others.push_back(e.type); });
        system = std::make_unique<InputSystem>(std::move(b));
    }

    void TearDown() override
    {
        // The system goes first because its backend was given the window. The window can still be
        // null here when SetUp stopped at a failed assertion.
        system.reset();
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_VIDEO);
    }

    // SDL copies the event, so the address of a parameter is good enough. A result of 1 means
    // queued; 0 means that a filter dropped it and a negative value is an error.
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

    // Inside the fixture this name hides the Key enum, which is why the tests write Input::Key for
    // the enum.
    void Key(SDL_Scancode sc, bool down, int repeat = 0)
    {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = static_cast<Uint8>(repeat);
        e.key.keysym.scancode = sc;
        Push(e);
    }

    SDL_Window* window = nullptr;
    SdlInputBackend* backend = nullptr;
    std::unique_ptr<InputSystem> system;
    std::vector<Uint32> others;
};

TEST_F(SdlInput, KeysByScancodeRepeatsIgnored)
{
    Keyboard& keyboard = *system->CurrentKeyboard();
    Key(SDL_SCANCODE_W, true);
    Key(SDL_SCANCODE_KP_ENTER, true);
    system->Update();
    EXPECT_TRUE(keyboard.WasKeyPressedThisFrame(Input::Key::W));
    EXPECT_TRUE(keyboard.IsKeyPressed(Input::Key::NumpadEnter));
    // A repeat of 1 marks the auto-repeat of a held key. It must not count as input, or a held key
    // would look freshly active again and again.
    Key(SDL_SCANCODE_W, true, 1);
    system->Update();
    EXPECT_FALSE(keyboard.DeliveredInputThisFrame());
    Key(SDL_SCANCODE_W, false);
    system->Update();
    EXPECT_TRUE(keyboard.WasKeyReleasedThisFrame(Input::Key::W));
    // Key events stay with the backend, the ignored repeat included; none is passed on.
    EXPECT_TRUE(others.empty());
}

TEST_F(SdlInput, EveryKeyHasItsOwnScancode)
{
    std::vector<SDL_Scancode> seen;
    for (int k = 0; k < KEY_COUNT; ++k) {
        const SDL_Scancode sc = SdlInputBackend::ScancodeOf(k);
        // An unknown scancode would be a key that can never be pressed, and a shared one would let
        // a single physical key stand for two.
        EXPECT_NE(sc, SDL_SCANCODE_UNKNOWN) << KeyName(static_cast<Input::Key>(k));
        EXPECT_EQ(std::count(seen.begin(), seen.end(), sc), 0) << KeyName(static_cast<Input::Key>(k));
        seen.push_back(sc);
    }
}

TEST_F(SdlInput, MouseIsFlippedToYUpAndTouchCopiesAreDropped)
{
    int h = 0;
    // The height is asked for in pixels, because the expected position is in pixels too and a
    // window's pixel size can differ from the 200 units it was created with.
    SDL_GetWindowSizeInPixels(window, nullptr, &h);
    Mouse& mouse = *system->CurrentMouse();
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = SDL_GetWindowID(window);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    // The button event carries the position itself, so the mouse must move without any motion
    // event. SDL counts y from the top: 30 down in a window 200 pixels high is 170 up.
    e.button.x = 40;
    e.button.y = 30;
    Push(e);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // Only preciseY is set and the whole-number y stays 0, so the expected 2 can only come from
    // the precise field.
    wheel.wheel.preciseY = 2.0f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Push(wheel);
    system->Update();
    EXPECT_TRUE(mouse.WasButtonPressedThisFrame(Mouse::Button::Left));
    EXPECT_EQ(mouse.Position(), (Vector2{40.0f, static_cast<float>(h - 30)}));
    EXPECT_EQ(mouse.Scroll(), (Vector2{0.0f, 2.0f}));

    // SDL's mouse copy of a finger must not click.
    SDL_Event up{};
    up.type = SDL_MOUSEBUTTONUP;
    up.button.which = SDL_TOUCH_MOUSEID;
    up.button.button = SDL_BUTTON_LEFT;
    Push(up);
    system->Update();
    // The button is still held from the first event. Had the touch copy been accepted, its release
    // would have let go of it.
    EXPECT_TRUE(mouse.IsButtonPressed(Mouse::Button::Left));
    EXPECT_FALSE(mouse.DeliveredInputThisFrame());
}

TEST_F(SdlInput, FingersMakeATouchscreenInWindowPixels)
{
    int w = 0;
    int h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    // The touchscreen does not exist until a first finger event arrives.
    EXPECT_EQ(system->CurrentTouchscreen(), nullptr);
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 77;
    e.tfinger.fingerId = 5;
    // SDL gives finger positions as fractions of the window, from 0 to 1, with y from the top. A
    // quarter down is three quarters up: at 320 x 200 pixels the touch is at (80, 150).
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.25f;
    e.tfinger.windowID = SDL_GetWindowID(window);
    Push(e);
    system->Update();
    Touchscreen* touch = system->CurrentTouchscreen();
    ASSERT_NE(touch, nullptr);
    EXPECT_TRUE(touch->DeliveredInputThisFrame());
    const auto primary = touch->PrimaryTouch();
    EXPECT_TRUE(primary.pressed);
    EXPECT_FLOAT_EQ(primary.position.x, 0.25f * static_cast<float>(w));
    EXPECT_FLOAT_EQ(primary.position.y, 0.75f * static_cast<float>(h));
    // The same event is sent again with only its type changed, so the touch and finger ids match
    // the finger that went down.
    e.type = SDL_FINGERUP;
    Push(e);
    system->Update();
    EXPECT_FALSE(touch->PrimaryTouch().pressed);
}

TEST_F(SdlInput, OtherEventsGoToThePlatformHandler)
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(focus);
    // A key is mixed in to show that it is kept out of others, while the two events around it
    // arrive in the order they were pushed.
    Key(SDL_SCANCODE_A, true);
    system->Update();
    EXPECT_EQ(others, (std::vector<Uint32>{SDL_QUIT, SDL_WINDOWEVENT}));
}

TEST_F(SdlInput, FocusLossReleasesWhatWasHeldWithoutCountingAsInput)
{
    Key(SDL_SCANCODE_D, true);
    system->Update();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No key-up is pushed, so the release can only come from the loss of focus. Without it the key
    // would stay held.
    Push(focus);
    system->Update();
    EXPECT_FALSE(system->CurrentKeyboard()->IsKeyPressed(Input::Key::D));
    EXPECT_FALSE(system->CurrentKeyboard()->DeliveredInputThisFrame());
}

struct VirtualPad {
    int rumbles = 0;
    Uint16 low = 0;
    Uint16 high = 0;
};

// SDL hands back desc.userdata as user. Returning 0 reports success, which is what lets Rumble()
// return true further down.
int VirtualRumble(void* user, Uint16 low, Uint16 high)
{
    auto* pad = static_cast<VirtualPad*>(user);
    ++pad->rumbles;
    pad->low = low;
    pad->high = high;
    return 0;
}

TEST_F(SdlInput, VirtualDualSenseBecomesTheCurrentGamepad)
{
    // SDL holds a pointer to this through desc.userdata, so it has to live until the joystick is
    // detached at the end.
    VirtualPad record;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // With as many axes and buttons as a controller has, the SDL_CONTROLLER enumerators can serve
    // directly as indexes for the virtual joystick below.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.vendor_id = 0x054c; // Sony
    desc.product_id = 0x0ce6; // DualSense
    desc.name = "Virtual DualSense";
    desc.userdata = &record;
    desc.Rumble = VirtualRumble;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();

    auto asset = InputActionAsset::FromJson(R"({"maps": [{"name": "D", "actions": [
        {"name": "Detection", "type": "button", "bindings": ["<Gamepad>/buttonSouth", "<DualSenseGamepadHID>/systemButton"]},
        {"name": "Move", "type": "value", "controlType": "Vector2", "bindings": ["<Gamepad>/leftStick"]}]}]})",
                                            "virtual.json");
    // The actions are enabled before the pad has been seen, so their bindings have to pick up a
    // device that arrives later.
    asset->Enable();
    system->Update();
    Gamepad* pad = system->CurrentGamepad();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->GetKind(), Gamepad::Kind::DualSense);
    EXPECT_TRUE(pad->IsA("DualSenseGamepadHID"));

    // The attach call gave a device index, which is turned into an instance id here. SDL finds a
    // joystick by that id only once it has been opened, so this has to follow the Update() above.
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(joystick, nullptr);
    int performed = 0;
    asset->FindAction("Detection")->Performed().Subscribe([&](const InputCallbackContext&) { ++performed; });
    ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_GUIDE, SDL_PRESSED), 0) << SDL_GetError();
    // SDL's y grows downwards: -32768 is fully up.
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768), 0) << SDL_GetError();
    system->Update();
    // The south button is not pressed, so the action can only have fired through its DualSense
    // binding.
    EXPECT_EQ(performed, 1);
    EXPECT_TRUE(pad->IsButtonPressed(Gamepad::Button::System));
    const Vector2 move = asset->FindAction("Move")->ReadValue<Vector2>();
    EXPECT_FLOAT_EQ(move.x, 0.0f);
    EXPECT_FLOAT_EQ(move.y, 1.0f);

    EXPECT_TRUE(pad->Rumble(0.5f, 1.0f, 100));
    EXPECT_EQ(record.rumbles, 1);
    EXPECT_EQ(record.high, 65535);
    // Half strength is 0.5 * 65535 = 32767.5, and the tolerance of 1 accepts rounding either way.
    EXPECT_NEAR(record.low, 32767, 1);

    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    system->Update();
    EXPECT_EQ(system->CurrentGamepad(), nullptr);
    // The stick was never centred before the pad went, so the action must drop its last value of
    // (0, 1) along with the device.
    EXPECT_EQ(asset->FindAction("Move")->ReadValue<Vector2>(), Vector2{});
}

} // namespace
} // namespace Engine::Input
