/*
 * Feeds scripted events into an InputSystem and checks what its keyboard, mouse, touchscreen and
 * gamepads report afterwards. A test queues events on the script, calls Frame(), then reads the
 * device, so everything queued between two Frame() calls belongs to one frame. Two questions are
 * kept apart throughout: whether a device delivered input in this frame, and whether its state is
 * at rest. Either can be true without the other. The later tests cover the choice of the current
 * gamepad, rumble, devices added by layout name and the frame hook.
 */
#include "InputTestSupport.h"

#include "engine/core/FrameHooks.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"

namespace Engine::Input::Testing {
namespace {

using Core::Vector2;

// The system owns the backend, and script is only a borrowed pointer to it. It is valid exactly as
// long as system is, so no test may touch script after resetting system.
class Devices : public ::testing::Test {
protected:
    Devices()
    {
        auto backend = std::make_unique<ScriptedInputBackend>();
        // The pointer has to be taken before the move, which leaves backend null.
        script = backend.get();
        system = std::make_unique<InputSystem>(std::move(backend));
    }
    void Frame() { system->Update(); }

    ScriptedInputBackend* script;
    std::unique_ptr<InputSystem> system;
};

TEST_F(Devices, StickNoiseIsDeliveredInputButTheStateStaysAtDefault)
{
    const int handle = script->PlugGamepad();
    Frame();
    Gamepad& pad = *script->GamepadOf(handle);
    EXPECT_FALSE(pad.DeliveredInputThisFrame()); // plugging in is not input
    EXPECT_TRUE(pad.IsAtDefaultState());

    // The deflection has a length of about 0.094, which is under the 0.125 that the expected value
    // further down subtracts as dead zone.
    script->MoveStick(handle, Gamepad::Stick::Left, {0.08f, -0.05f});
    Frame();
    EXPECT_TRUE(pad.DeliveredInputThisFrame());
    // The flag decides whether noise is forgiven. With true the small deflection counts as rest,
    // with false the raw value counts and the pad is no longer at its default.
    EXPECT_TRUE(pad.IsAtDefaultState(true));
    EXPECT_FALSE(pad.IsAtDefaultState(false));
    EXPECT_EQ(pad.LeftStick(), Vector2{});

    // Nothing new arrives in this frame, so the delivered flag drops even though the stick is
    // still slightly off centre.
    Frame();
    EXPECT_FALSE(pad.DeliveredInputThisFrame());

    // Triggers have a dead zone as well: a raw 0.1 reads as exactly 0.
    script->SetTrigger(handle, Gamepad::Trigger::Right, 0.1f);
    Frame();
    EXPECT_TRUE(pad.IsAtDefaultState(true));
    EXPECT_FLOAT_EQ(pad.RightTrigger(), 0.0f);

    script->MoveStick(handle, Gamepad::Stick::Left, {0.5f, 0.0f});
    Frame();
    EXPECT_FALSE(pad.IsAtDefaultState(true));
    // The dead zone is subtracted and the rest is stretched: (0.5 - 0.125) / 0.8 = 0.46875. By the
    // same formula a raw 0.925 already gives 1, so full deflection is reached before the end of
    // the travel.
    EXPECT_NEAR(pad.LeftStick().x, (0.5f - 0.125f) / 0.8f, 1e-5f);
    script->MoveStick(handle, Gamepad::Stick::Left, {1.0f, 1.0f});
    Frame();
    EXPECT_NEAR(pad.LeftStick().Magnitude(), 1.0f, 1e-5f); // clamped to the unit circle
}

TEST_F(Devices, KeyboardPressedThisFrameAndDefaultState)
{
    Keyboard& keyboard = *system->CurrentKeyboard();
    script->PressKey(Key::A);
    Frame();
    EXPECT_TRUE(keyboard.DeliveredInputThisFrame());
    EXPECT_FALSE(keyboard.IsAtDefaultState());
    EXPECT_TRUE(keyboard.WasKeyPressedThisFrame(Key::A));
    EXPECT_TRUE(keyboard.IsKeyPressed(Key::A));
    EXPECT_TRUE(keyboard.AnyKeyPressed());
    // A frame without events clears what happened "this frame" but must keep the key held.
    Frame();
    EXPECT_FALSE(keyboard.DeliveredInputThisFrame());
    EXPECT_FALSE(keyboard.WasKeyPressedThisFrame(Key::A));
    EXPECT_TRUE(keyboard.IsKeyPressed(Key::A));
    script->ReleaseKey(Key::A);
    Frame();
    // A release is input, but the keyboard is back at rest.
    EXPECT_TRUE(keyboard.DeliveredInputThisFrame());
    EXPECT_TRUE(keyboard.IsAtDefaultState());
    EXPECT_TRUE(keyboard.WasKeyReleasedThisFrame(Key::A));

    // Tapped within one frame: pressed and released this frame, not held.
    script->PressKey(Key::B);
    script->ReleaseKey(Key::B);
    Frame();
    // Both edges are kept although the key is up again by the end of the frame. Code that polls
    // only IsKeyPressed would miss such a tap.
    EXPECT_TRUE(keyboard.WasKeyPressedThisFrame(Key::B));
    EXPECT_TRUE(keyboard.WasKeyReleasedThisFrame(Key::B));
    EXPECT_FALSE(keyboard.IsKeyPressed(Key::B));
}

TEST_F(Devices, MouseButtonsDeltasAndWheelResetEachFrame)
{
    Mouse& mouse = *system->CurrentMouse();
    // This move gets a frame of its own, so that the next delta is measured from (100, 50) and not
    // from wherever the mouse started.
    script->MoveMouse({100.0f, 50.0f});
    Frame();
    script->MoveMouse({110.0f, 40.0f});
    script->MoveMouse({115.0f, 45.0f});
    script->ScrollMouse({0.0f, 1.0f});
    script->ScrollMouse({0.0f, 2.0f});
    script->PressMouseButton(Mouse::Button::Left);
    Frame();
    EXPECT_EQ(mouse.Position(), (Vector2{115.0f, 45.0f}));
    // The delta spans the whole frame and not just the last move: 115 - 100 = 15 and 45 - 50 = -5.
    // The wheel adds up in the same way, 1 + 2 = 3.
    EXPECT_EQ(mouse.Delta(), (Vector2{15.0f, -5.0f}));
    EXPECT_EQ(mouse.Scroll(), (Vector2{0.0f, 3.0f}));
    EXPECT_TRUE(mouse.WasButtonPressedThisFrame(Mouse::Button::Left));
    EXPECT_FALSE(mouse.IsAtDefaultState());
    // Delta and scroll belong to one frame and fall back to zero by themselves, while the button
    // stays down until its release is delivered.
    Frame();
    EXPECT_EQ(mouse.Delta(), Vector2{});
    EXPECT_EQ(mouse.Scroll(), Vector2{});
    EXPECT_FALSE(mouse.DeliveredInputThisFrame());
    EXPECT_FALSE(mouse.WasButtonPressedThisFrame(Mouse::Button::Left));
    EXPECT_TRUE(mouse.IsButtonPressed(Mouse::Button::Left));
    script->ReleaseMouseButton(Mouse::Button::Left);
    Frame();
    // A mouse resting away from the origin is at its default: position is not input.
    EXPECT_TRUE(mouse.IsAtDefaultState());
}

TEST_F(Devices, PrimaryTouchIsTheFirstFingerUntilItLifts)
{
    script->AddTouchscreen();
    Frame();
    Touchscreen& touch = *system->CurrentTouchscreen();
    EXPECT_TRUE(touch.IsAtDefaultState());

    // 7 and 8 are finger ids, whereas Touch() takes a slot index. The fingers fill the slots in
    // order of landing, so finger 8 is found at Touch(1).
    script->TouchDown(7, {10.0f, 20.0f});
    script->TouchDown(8, {30.0f, 40.0f});
    Frame();
    EXPECT_TRUE(touch.DeliveredInputThisFrame());
    EXPECT_FALSE(touch.IsAtDefaultState());
    EXPECT_EQ(touch.ActiveTouchCount(), 2);
    // The state is held by value, so it has to be read again after each Frame().
    Touchscreen::TouchState primary = touch.PrimaryTouch();
    EXPECT_TRUE(primary.pressed);
    EXPECT_TRUE(primary.began);
    EXPECT_EQ(primary.position, (Vector2{10.0f, 20.0f}));
    EXPECT_EQ(touch.Touch(1).position, (Vector2{30.0f, 40.0f}));

    script->TouchMove(7, {12.0f, 25.0f});
    script->TouchMove(8, {31.0f, 41.0f});
    Frame();
    primary = touch.PrimaryTouch();
    EXPECT_FALSE(primary.began);
    EXPECT_EQ(primary.position, (Vector2{12.0f, 25.0f}));
    // Measured from where the finger was in the frame before: 12 - 10 = 2 and 25 - 20 = 5.
    EXPECT_EQ(primary.delta, (Vector2{2.0f, 5.0f}));

    // The primary finger lifts: the other one does not take its place.
    script->TouchUp(7, {12.0f, 25.0f});
    Frame();
    primary = touch.PrimaryTouch();
    EXPECT_FALSE(primary.pressed);
    EXPECT_TRUE(primary.ended);
    EXPECT_EQ(touch.ActiveTouchCount(), 1);
    EXPECT_TRUE(touch.Touch(1).pressed);

    // A new finger while the primary slot is free becomes primary, in the free slot 0.
    script->TouchDown(9, {50.0f, 60.0f});
    Frame();
    primary = touch.PrimaryTouch();
    EXPECT_TRUE(primary.pressed);
    EXPECT_EQ(primary.position, (Vector2{50.0f, 60.0f}));
    // Finger 9 reuses the slot that finger 7 left, while finger 8 stays in slot 1. The differing
    // ids confirm that these are two separate touches.
    EXPECT_EQ(touch.Touch(0).position, (Vector2{50.0f, 60.0f}));
    EXPECT_NE(primary.touchId, touch.Touch(1).touchId);
}

TEST_F(Devices, CurrentGamepadFollowsPlugsUseAndUnplugs)
{
    EXPECT_EQ(system->CurrentGamepad(), nullptr);
    // Holds each change in order of arrival. The pointers in it are later compared as addresses
    // and not dereferenced, since the pads have been removed by then.
    std::vector<std::pair<InputDevice*, InputSystem::DeviceChange>> changes;
    const auto token = system->DeviceChanged().Subscribe(
        [&](InputDevice& d, InputSystem::DeviceChange c) { changes.emplace_back(&d, c); });

    const int a = script->PlugGamepad(Gamepad::Kind::Generic, "Pad A");
    Frame();
    ASSERT_NE(script->GamepadOf(a), nullptr);
    EXPECT_EQ(system->CurrentGamepad(), script->GamepadOf(a));
    EXPECT_EQ(script->GamepadOf(a)->Name(), "Pad A");

    const int b = script->PlugGamepad(Gamepad::Kind::DualSense, "Pad B");
    Frame();
    // Plugging in is enough to become current; no button has been pressed on B yet.
    EXPECT_EQ(system->CurrentGamepad(), script->GamepadOf(b));
    // A layout also counts as the layouts it builds on: the DualSense is a Gamepad, but the
    // generic pad is not a DualSense.
    EXPECT_TRUE(script->GamepadOf(b)->IsA("Gamepad"));
    EXPECT_TRUE(script->GamepadOf(b)->IsA("DualSenseGamepadHID"));
    EXPECT_FALSE(script->GamepadOf(a)->IsA("DualSenseGamepadHID"));

    // Noise on A does not make it current; a press does.
    script->MoveStick(a, Gamepad::Stick::Left, {0.05f, 0.0f});
    Frame();
    EXPECT_EQ(system->CurrentGamepad(), script->GamepadOf(b));
    script->PressButton(a, Gamepad::Button::North);
    Frame();
    EXPECT_EQ(system->CurrentGamepad(), script->GamepadOf(a));

    // Both pointers are fetched while the pads are still plugged in, for comparison with the
    // recorded changes at the end.
    Gamepad* padA = script->GamepadOf(a);
    Gamepad* padB = script->GamepadOf(b);
    script->UnplugGamepad(a);
    Frame();
    // When the current pad goes, the remaining one takes over. Once that has gone too, there is no
    // current pad and the result is null.
    EXPECT_EQ(system->CurrentGamepad(), padB);
    EXPECT_EQ(system->Gamepads().size(), 1u);
    script->UnplugGamepad(b);
    Frame();
    EXPECT_EQ(system->CurrentGamepad(), nullptr);

    // Two additions and two removals. The press that made A current again is not a device change
    // and adds no entry.
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_EQ(changes[0], std::make_pair(static_cast<InputDevice*>(padA), InputSystem::DeviceChange::Added));
    EXPECT_EQ(changes[2], std::make_pair(static_cast<InputDevice*>(padA), InputSystem::DeviceChange::Removed));
    EXPECT_EQ(changes[3], std::make_pair(static_cast<InputDevice*>(padB), InputSystem::DeviceChange::Removed));
    // The callback refers to the local vector, and the system outlives this function, so the
    // subscription has to end here.
    system->DeviceChanged().Unsubscribe(token);
}

TEST_F(Devices, RumbleReachesTheBackendAndFailsWithoutMotors)
{
    const int handle = script->PlugGamepad();
    Frame();
    Gamepad& pad = *script->GamepadOf(handle);
    EXPECT_TRUE(pad.Rumble(0.25f, 1.5f, 200));
    // A reset reaches the backend as a rumble of its own with the motor at 0, which makes it the
    // second recorded entry.
    EXPECT_TRUE(pad.ResetHaptics());
    ASSERT_EQ(script->Rumbles(handle).size(), 2u);
    EXPECT_FLOAT_EQ(script->Rumbles(handle)[0].low, 0.25f);
    EXPECT_FLOAT_EQ(script->Rumbles(handle)[0].high, 1.0f); // clamped
    EXPECT_EQ(script->Rumbles(handle)[0].durationMs, 200u);
    EXPECT_FLOAT_EQ(script->Rumbles(handle)[1].low, 0.0f);
    EXPECT_FLOAT_EQ(pad.LowFrequencyMotor(), 0.0f);

    script->SetRumbleSupported(handle, false);
    // A refused command must leave no trace: the call returns false, the remembered speed stays 0
    // and the backend records no third rumble.
    EXPECT_FALSE(pad.SetMotorSpeeds(1.0f, 1.0f));
    EXPECT_FLOAT_EQ(pad.HighFrequencyMotor(), 0.0f);
    EXPECT_EQ(script->Rumbles(handle).size(), 2u);
}

TEST_F(Devices, DpadDiagonalIsUnitLengthAndItsButtonsReadAlone)
{
    const int handle = script->PlugGamepad();
    // The presses are queued before the first Frame(), so the plug and both buttons are handled by
    // the same update.
    script->PressButton(handle, Gamepad::Button::DpadUp);
    script->PressButton(handle, Gamepad::Button::DpadRight);
    Frame();
    Gamepad& pad = *script->GamepadOf(handle);
    const Vector2 dpad = pad.ReadValue(pad.FindControl("dpad")).As<Vector2>();
    // Up and right together would be (1, 1) with a length of 1.414. Scaled to unit length, each
    // part is 1 / 1.414 = 0.7071, so a diagonal is no faster than a straight direction.
    EXPECT_NEAR(dpad.x, 0.70710678f, 1e-5f);
    EXPECT_NEAR(dpad.y, 0.70710678f, 1e-5f);
    // The parts are addressed by path below their parent and keep their full value of 1, untouched
    // by the scaling of the diagonal.
    EXPECT_FLOAT_EQ(pad.ReadValue(pad.FindControl("dpad/up")).As<float>(), 1.0f);
    EXPECT_FLOAT_EQ(pad.ReadValue(pad.FindControl("dpad/down")).As<float>(), 0.0f);
    EXPECT_TRUE(pad.WasButtonPressedThisFrame(Gamepad::Button::DpadRight));
}

TEST_F(Devices, BareLayoutDevicesCanBeAddedByName)
{
    InputDevice& pen = system->AddDevice("Pen", "Test Pen");
    EXPECT_TRUE(pen.IsA("Pointer"));
    // FindControl gives an index, so 0 is a valid find.
    EXPECT_GE(pen.FindControl("tip"), 0);
    EXPECT_THROW(system->AddDevice("Joystick", "x"), std::invalid_argument);
}

TEST_F(Devices, FrameHookRunsTheUpdateInTheInputStep)
{
    // The hooks are static and shared by the whole process. They are cleared on both sides of the
    // test so that none leaks in or out.
    Core::FrameHooks::Clear();
    system->InstallFrameHook();
    script->PressKey(Key::Space);
    const auto before = system->FrameCount();
    Core::FrameHooks::Run(Core::FramePhase::Input);
    EXPECT_EQ(system->FrameCount(), before + 1);
    EXPECT_TRUE(system->CurrentKeyboard()->WasKeyPressedThisFrame(Key::Space));
    // Only the Input phase may update the system. An update in FixedStep as well would end the
    // frame early and lose its "this frame" flags.
    Core::FrameHooks::Run(Core::FramePhase::FixedStep);
    EXPECT_EQ(system->FrameCount(), before + 1);
    system.reset(); // removes its hook
    // Running the phase once more shows that the hook went with the system; one left behind would
    // call into a destroyed object.
    Core::FrameHooks::Run(Core::FramePhase::Input);
    Core::FrameHooks::Clear();
}

TEST_F(Devices, APlainPadHasNoTouchpadOrMicButtonToPress)
{
    // Asking a pad whose layout lacks a button must read no state past its end.
    const int pad = script->PlugGamepad(Gamepad::Kind::Generic);
    const int dualSense = script->PlugGamepad(Gamepad::Kind::DualSense);
    script->PressButton(dualSense, Gamepad::Button::Touchpad);
    Frame();
    const Gamepad* plain = script->GamepadOf(pad);
    ASSERT_NE(plain, nullptr);
    for (const Gamepad::Button b : {Gamepad::Button::Touchpad, Gamepad::Button::Mic}) {
        EXPECT_FALSE(plain->IsButtonPressed(b)) << Gamepad::ButtonName(b);
    }
    // Proves that the press did arrive, so the false results above come from the plain pad's
    // layout and not from a lost event.
    EXPECT_TRUE(script->GamepadOf(dualSense)->IsButtonPressed(Gamepad::Button::Touchpad));
}

} // namespace
} // namespace Engine::Input::Testing
