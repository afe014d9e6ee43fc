/*
 * Drives input actions end to end: a test puts key, mouse, stick, trigger or touch changes into a
 * scripted backend, runs a frame, then compares the phases recorded by an EventLog and the values
 * polled from the action. Scripted changes reach the actions when the frame runs, while disabling
 * a map, setting a binding mask or ending a capture takes effect inside the call and is checked
 * with no frame in between. A log records only from its creation on, so where it is created
 * decides which events a test sees. The parameterised suites run one body over a table of keys or
 * buttons.
 */
#include "InputTestSupport.h"

#include "engine/input/Gamepad.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"

#include <cmath>

namespace Engine::Input::Testing {
namespace {

using Core::Vector2;
using Phases = std::vector<InputActionPhase>;

// 1/√2, the size of each component once (1, 1) is scaled to length one.
constexpr float DIAGONAL = 0.70710678f;

// --- Composites --------------------------------------------------------------

struct CompositeCase {
    // Ends up as the suffix of the generated test's name, so it must be unique within the table
    // and use only characters that are valid in an identifier.
    const char* name;
    // Held together when the value is read; the test presses them all before its single frame.
    std::vector<Key> keys;
    Vector2 expected;
    // GoogleTest finds this by argument-dependent lookup and prints the case name on failure
    // instead of the raw bytes of the struct.
    friend void PrintTo(const CompositeCase& c, std::ostream* os) { *os << c.name; }
};

// ScriptedInputTest is already a test fixture, so only the parameter interface is mixed in;
// TestWithParam would bring a second ::testing::Test base.
class MovementComposite : public ScriptedInputTest, public ::testing::WithParamInterface<CompositeCase> {};

// Opposite keys cancel before the direction is normalised. W+S+D adds up to (1, 0), which already
// has length one, whereas normalising with a leftover vertical part would give a diagonal.
TEST_P(MovementComposite, GivesTheNormalisedDirection)
{
    InputAction& movement = Action("Gameplay/Movement");
    movement.Enable();
    for (Key k : GetParam().keys) {
        script->PressKey(k);
    }
    Frame();
    const Vector2 v = movement.ReadValue<Vector2>();
    // The diagonal components come out of a square root and a division, hence a tolerance rather
    // than an exact comparison.
    EXPECT_NEAR(v.x, GetParam().expected.x, 1e-5f);
    EXPECT_NEAR(v.y, GetParam().expected.y, 1e-5f);
}

// The cases cover one key, two diagonals, keys that cancel fully or partly, the arrow keys as a
// second set of the same directions, and a key that must leave the action at zero. Each name
// becomes the test's suffix, as in Keys/MovementComposite.GivesTheNormalisedDirection/WD.
INSTANTIATE_TEST_SUITE_P(Keys, MovementComposite,
                         ::testing::Values(CompositeCase{"W", {Key::W}, {0.0f, 1.0f}},
                                           CompositeCase{"WD", {Key::W, Key::D}, {DIAGONAL, DIAGONAL}},
                                           CompositeCase{"SA", {Key::S, Key::A}, {-DIAGONAL, -DIAGONAL}},
                                           CompositeCase{"WS", {Key::W, Key::S}, {0.0f, 0.0f}},
                                           CompositeCase{"WSD", {Key::W, Key::S, Key::D}, {1.0f, 0.0f}},
                                           CompositeCase{
                                               "ArrowsUpLeft", {Key::UpArrow, Key::LeftArrow}, {-DIAGONAL, DIAGONAL}},
                                           CompositeCase{"Unbound", {Key::Q}, {0.0f, 0.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same two-key press that a normalised composite turns into (0.707, 0.707) stays (1, 1) in
// digital mode, and analog mode passes on how far a trigger is pulled instead of rounding it to
// pressed or not.
TEST(CompositeModes, DigitalAndAnalogDifferFromNormalised)
{
    // The system takes ownership of the backend, so the raw pointer is fetched before the move and
    // is usable only while the system lives.
    auto backend = std::make_unique<ScriptedInputBackend>();
    ScriptedInputBackend* script = backend.get();
    InputSystem system(std::move(backend));
    // The composites name just the parts they need; the directions left out contribute zero.
    auto asset = InputActionAsset::FromJson(R"({"maps": [{"name": "M", "actions": [
        {"name": "Digital", "type": "value", "controlType": "Vector2", "bindings": [
            {"composite": "2DVector", "mode": "digital", "parts": {"up": "<Keyboard>/w", "right": "<Keyboard>/d"}}]},
        {"name": "Analog", "type": "value", "controlType": "Vector2", "bindings": [
            {"composite": "2DVector", "mode": "analog", "parts": {"up": "<Gamepad>/rightTrigger", "left": "<Gamepad>/leftTrigger"}}]},
        {"name": "Axis", "type": "value", "controlType": "Axis", "bindings": [
            {"composite": "1DAxis", "parts": {"negative": "<Keyboard>/q", "positive": "<Keyboard>/e"}}]}
        ]}]})",
                                            "modes.json");
    asset->Enable();
    const int pad = script->PlugGamepad();
    script->PressKey(Key::W);
    script->PressKey(Key::D);
    script->PressKey(Key::E);
    // Past the trigger dead zone (0.125..0.925): 0.525 reads as 0.5.
    script->SetTrigger(pad, Gamepad::Trigger::Right, 0.525f);
    system.Update();
    const Vector2 digital = asset->FindAction("Digital")->ReadValue<Vector2>();
    EXPECT_FLOAT_EQ(digital.x, 1.0f);
    EXPECT_FLOAT_EQ(digital.y, 1.0f);
    const Vector2 analog = asset->FindAction("Analog")->ReadValue<Vector2>();
    // The left trigger feeds the negative side of x and was not touched, so x stays exactly zero
    // while y carries the right trigger's 0.5.
    EXPECT_FLOAT_EQ(analog.x, 0.0f);
    EXPECT_NEAR(analog.y, 0.5f, 1e-5f);
    // Only the positive key is down, so the axis is at its full +1; holding q as well would pull
    // the other way.
    EXPECT_FLOAT_EQ(asset->FindAction("Axis")->ReadValue<float>(), 1.0f);
}

// When several bindings are active the one with the greater magnitude supplies the value, and the
// active device follows the winner. Here the key's 1.0 beats the stick's 0.594; letting the key go
// hands the action back to the stick although the stick has not moved again.
TEST_F(ScriptedInputTest, StrongestBindingDrivesAValueAction)
{
    InputAction& movement = Action("Gameplay/Movement");
    movement.Enable();
    const int pad = script->PlugGamepad();
    Frame();
    // Half a stick against a full key press: the key wins while it is held.
    script->MoveStick(pad, Gamepad::Stick::Left, {0.0f, -0.6f});
    script->PressKey(Key::D);
    Frame();
    EXPECT_EQ(movement.ReadValue<Vector2>(), (Vector2{1.0f, 0.0f}));
    EXPECT_EQ(movement.ActiveDevice(), system->CurrentKeyboard());
    script->ReleaseKey(Key::D);
    Frame();
    const Vector2 v = movement.ReadValue<Vector2>();
    EXPECT_FLOAT_EQ(v.x, 0.0f);
    // The stick also goes through the dead zone: (0.6 - 0.125) / 0.8 = 0.59375, with the sign of
    // the raw direction kept.
    EXPECT_NEAR(v.y, -(0.6f - 0.125f) / 0.8f, 1e-5f);
    EXPECT_EQ(movement.ActiveDevice(), script->GamepadOf(pad));
    // Fatal on purpose, because the next line dereferences the pointer.
    ASSERT_NE(movement.ActiveControl(), nullptr);
    // A control's path is relative to its device, so the layout prefix used in bindings does not
    // appear.
    EXPECT_EQ(movement.ActiveControl()->path, "leftStick");
}

// --- Button phases -----------------------------------------------------------

TEST_F(ScriptedInputTest, ButtonStartsAndPerformsOnPressAndCancelsOnRelease)
{
    InputAction& submit = Action("UI/Submit");
    submit.Enable();
    // Subscribed before the key goes down, so the log holds the whole sequence from the first
    // phase.
    EventLog log(submit);

    script->PressKey(Key::Enter);
    Frame();
    // One press of a button raises both phases in the same frame, started first.
    EXPECT_EQ(log.Phases(), (Phases{STARTED, PERFORMED}));
    EXPECT_TRUE(submit.WasPressedThisFrame());
    EXPECT_TRUE(submit.WasPerformedThisFrame());
    EXPECT_TRUE(submit.IsPressed());
    // The phase stays at Performed after the callbacks have run; it returns to Waiting only with
    // the release below.
    EXPECT_EQ(submit.Phase(), InputActionPhase::Performed);
    // Index 1 is the performed event; the entries sit in the order in which they were raised.
    EXPECT_EQ(log.Entries()[1].control, "enter");
    EXPECT_EQ(log.Entries()[1].device, system->CurrentKeyboard());
    EXPECT_TRUE(log.Entries()[1].value.As<bool>());

    // Held: nothing more, and the press is no longer "this frame".
    Frame();
    EXPECT_EQ(log.Entries().size(), 2u);
    EXPECT_FALSE(submit.WasPressedThisFrame());
    EXPECT_TRUE(submit.IsPressed());

    script->ReleaseKey(Key::Enter);
    Frame();
    EXPECT_EQ(log.Phases(), (Phases{STARTED, PERFORMED, CANCELED}));
    EXPECT_TRUE(submit.WasReleasedThisFrame());
    EXPECT_FALSE(submit.IsPressed());
    EXPECT_EQ(submit.Phase(), InputActionPhase::Waiting);
    // The cancel event carries the value after the release, so a handler that just copies the
    // value ends up with false.
    EXPECT_FALSE(log.Entries()[2].value.As<bool>());
}

// A screen over the game (the ad video) captures the input: a press made
// while captured raises nothing, neither then nor at release; something held
// from before is let go cleanly when the capture ends.
TEST_F(ScriptedInputTest, ACapturedInputRaisesNothingAndResyncsWhenReleased)
{
    InputAction& submit = Action("UI/Submit");
    InputAction& movement = Action("Gameplay/Movement");
    submit.Enable();
    movement.Enable();
    // Only submit is logged; movement is checked by polling, so its own events do not disturb the
    // empty-log checks.
    EventLog log(submit);
    script->PressKey(Key::D);
    Frame();
    ASSERT_EQ(movement.ReadValue<Vector2>(), (Vector2{1.0f, 0.0f}));

    // Both directions are tried under the capture: Enter goes down and D, which was held before,
    // goes up. The first must not start submit, the second must not be forgotten.
    system->SetCaptured(true);
    script->PressKey(Key::Enter);
    script->ReleaseKey(Key::D);
    Frame();
    EXPECT_TRUE(log.Entries().empty());
    // The capture sits between devices and actions: device state keeps following the hardware, and
    // that is what allows the resync at the end.
    EXPECT_TRUE(system->CurrentKeyboard()->IsKeyPressed(Key::Enter)) << "the devices still read";
    script->ReleaseKey(Key::Enter);
    Frame();
    EXPECT_TRUE(log.Entries().empty()) << "nor at release";

    // No frame runs before the next check, so the actions have to be brought in line with the
    // devices inside this call. Enter was pressed and released during the capture and therefore
    // leaves nothing to report.
    system->SetCaptured(false);
    EXPECT_EQ(movement.ReadValue<Vector2>(), (Vector2{})) << "the key let go while captured is up";
    EXPECT_TRUE(log.Entries().empty());
    // A fresh press proves that the capture left submit ready to start again and not stuck in some
    // half-finished phase.
    script->PressKey(Key::Enter);
    Frame();
    EXPECT_EQ(log.Phases(), (Phases{STARTED, PERFORMED})) << "heard again";
}

// The changes within a frame are replayed in order rather than reduced to the final state. Down,
// up, down gives started and performed, then canceled, then started and performed again, five
// events in all; comparing only the state at the ends of the frame would show a single press.
TEST_F(ScriptedInputTest, PressAndReleaseInOneFrameAreBothSeen)
{
    InputAction& submit = Action("UI/Submit");
    submit.Enable();
    EventLog log(submit);
    script->PressKey(Key::Space);
    script->ReleaseKey(Key::Space);
    script->PressKey(Key::Space);
    Frame();
    EXPECT_EQ(log.Phases(), (Phases{STARTED, PERFORMED, CANCELED, STARTED, PERFORMED}));
    EXPECT_TRUE(submit.WasPressedThisFrame());
    EXPECT_TRUE(submit.IsPressed());
}

// A button action counts as held while at least one of its controls is down. South takes over
// before Enter is released, so there is neither a second start nor an early cancel; the cancel
// comes with the last control.
TEST_F(ScriptedInputTest, SecondControlOfAHeldButtonRaisesNothingUntilBothAreUp)
{
    InputAction& submit = Action("UI/Submit");
    submit.Enable();
    const int pad = script->PlugGamepad();
    EventLog log(submit);
    script->PressKey(Key::Enter);
    script->PressButton(pad, Gamepad::Button::South);
    script->ReleaseKey(Key::Enter);
    Frame();
    EXPECT_EQ(log.Phases(), (Phases{STARTED, PERFORMED}));
    script->ReleaseButton(pad, Gamepad::Button::South);
    Frame();
    EXPECT_EQ(log.Phases(), (Phases{STARTED, PERFORMED, CANCELED}));
}

// Press and release use different thresholds, so a trigger resting near the press point does not
// flicker. The same raw 0.45 is tried from both sides: on the way up it must not press, on the way
// down it must not release.
TEST_F(ScriptedInputTest, AnalogTriggerAsButtonHasHysteresis)
{
    InputAction& detection = Action("GamepadDetection/Detection");
    detection.Enable();
    const int pad = script->PlugGamepad();
    Frame();
    EventLog log(detection);
    // Gives each raw value a frame of its own, so each step is judged against the state that the
    // previous one left.
    auto trigger = [&](float raw) {
        script->SetTrigger(pad, Gamepad::Trigger::Left, raw);
        Frame();
    };
    // Through the dead zone (0.125..0.925) raw 0.45 reads ~0.41: under the press point (0.5).
    trigger(0.45f);
    EXPECT_TRUE(log.Entries().empty());
    // (0.6 - 0.125) / 0.8 = 0.594, past the press point of 0.5.
    trigger(0.6f);
    EXPECT_EQ(log.Phases(), (Phases{STARTED, PERFORMED}));
    // ~0.41 is above the release point (0.5 × 0.75): still held.
    trigger(0.45f);
    EXPECT_EQ(log.Entries().size(), 2u);
    // (0.3 - 0.125) / 0.8 = 0.219, below the release point of 0.375.
    trigger(0.3f);
    EXPECT_EQ(log.Phases(), (Phases{STARTED, PERFORMED, CANCELED}));
}

// --- Value phases with a stick -----------------------------------------------

TEST_F(ScriptedInputTest, StickStartsOncePerformsOnEveryChangeCancelsAtRest)
{
    // A value action starts when it leaves rest, performs with each new value and cancels on
    // returning to zero. The three moves away from rest therefore give one started and three
    // performed events.
    InputAction& movement = Action("Gameplay/Movement");
    movement.Enable();
    const int pad = script->PlugGamepad();
    Frame();
    EventLog log(movement);

    script->MoveStick(pad, Gamepad::Stick::Right, {0.5f, 0.0f});
    Frame();
    script->MoveStick(pad, Gamepad::Stick::Right, {0.9f, 0.0f});
    Frame();
    Frame(); // no change, no event
    script->MoveStick(pad, Gamepad::Stick::Right, {0.0f, -1.0f});
    Frame();
    // Back inside the dead zone is back at rest.
    script->MoveStick(pad, Gamepad::Stick::Right, {0.05f, 0.05f});
    // The raw (0.05, 0.05) has length 0.071, under the 0.125 radius, so it reads as exactly zero.
    Frame();

    EXPECT_EQ(log.Phases(), (Phases{STARTED, PERFORMED, PERFORMED, PERFORMED, CANCELED}));
    const auto& e = log.Entries();
    // Entry 0 is the started event, so the three moves are found at 1 to 3 and the cancel at 4.
    // The first move reads (0.5 - 0.125) / 0.8 = 0.46875.
    EXPECT_NEAR(e[1].value.v[0], (0.5f - 0.125f) / 0.8f, 1e-5f);
    EXPECT_NEAR(e[2].value.v[0], (0.9f - 0.125f) / 0.8f, 1e-5f);
    // A raw length of 1 lies beyond the outer edge at 0.925; the formula would give 1.094, and the
    // result is capped at 1.
    EXPECT_FLOAT_EQ(e[3].value.v[1], -1.0f);
    EXPECT_EQ(e[3].control, "rightStick");
    // The cancel reports the zero value and not the last deflection.
    EXPECT_EQ(e[4].value, InputValue::Vector2(0.0f, 0.0f));
    EXPECT_EQ(movement.ReadValue<Vector2>(), Vector2{});
    EXPECT_EQ(movement.Phase(), InputActionPhase::Waiting);
}

TEST_F(ScriptedInputTest, StickNoiseInsideTheDeadZoneRaisesNothing)
{
    InputAction& movement = Action("Gameplay/Movement");
    // Both actions listen to the same pad, so noise must neither move the value nor count as a
    // sign of gamepad use.
    InputAction& detection = Action("GamepadDetection/Detection");
    movement.Enable();
    detection.Enable();
    const int pad = script->PlugGamepad();
    Frame();
    EventLog moves(movement);
    EventLog detections(detection);
    // Every reading stays within the 0.125 radius of the dead zone.
    for (float n : {0.03f, -0.08f, 0.085f, 0.0f, 0.06f}) {
        // The zone is measured on the vector's length, not per axis: the largest pair, 0.085 on
        // both axes, has length 0.120 and just stays inside.
        script->MoveStick(pad, Gamepad::Stick::Left, {n, -n});
        Frame();
    }
    EXPECT_TRUE(moves.Entries().empty());
    EXPECT_TRUE(detections.Entries().empty());
}

// --- Pass-through ------------------------------------------------------------

TEST_F(ScriptedInputTest, PassThroughReportsEveryControlChangeWithItsValue)
{
    // Added before the action is enabled, so the touch controls are already there when the initial
    // check runs.
    script->AddTouchscreen();
    Frame();
    InputAction& point = Action("UI/Point");
    point.Enable();
    Frame(); // initial state check: the mouse is at (0,0), nothing to report
    // Created after the initial check has had its frame, which leaves only the four moves below in
    // the log.
    EventLog log(point);

    script->MoveMouse({10.0f, 20.0f});
    // The id passed here is not the slot: ids 1 and 2 land in touch0 and touch1, as the control
    // names below show.
    script->TouchDown(1, {100.0f, 200.0f});
    script->TouchDown(2, {300.0f, 400.0f});
    script->MoveMouse({11.0f, 20.0f});
    Frame();

    // Two mouse moves in one frame stay two events, and the touches between them keep their place.
    ASSERT_EQ(log.Entries().size(), 4u);
    // All four are performed events; a pass-through action goes through no started or canceled
    // phase.
    EXPECT_EQ(log.Count(PERFORMED), 4);
    EXPECT_EQ(log.Entries()[0].value, InputValue::Vector2(10.0f, 20.0f));
    EXPECT_EQ(log.Entries()[1].value, InputValue::Vector2(100.0f, 200.0f));
    EXPECT_EQ(log.Entries()[1].control, "touch0/position");
    EXPECT_EQ(log.Entries()[2].control, "touch1/position");
    EXPECT_EQ(log.Entries()[2].device, system->CurrentTouchscreen());
    EXPECT_EQ(log.Entries()[3].value, InputValue::Vector2(11.0f, 20.0f));
    // The polled value is that of the latest change. The touch at (300, 400) is larger and still
    // down, yet it does not win, because the strongest-binding rule is not applied here.
    EXPECT_EQ(point.ReadValue<Vector2>(), (Vector2{11.0f, 20.0f}));
}

// The value is the composite's, but the control named is the part that changed. Letting go is one
// more performed event with a zero value, not a cancel, so a listener has to recognise the end by
// the zero.
TEST_F(ScriptedInputTest, NavigatePerformsOnComposedChangesIncludingRelease)
{
    InputAction& navigate = Action("UI/Navigate");
    navigate.Enable();
    const int pad = script->PlugGamepad();
    Frame();
    EventLog log(navigate);
    script->PressButton(pad, Gamepad::Button::DpadLeft);
    Frame();
    script->ReleaseButton(pad, Gamepad::Button::DpadLeft);
    Frame();
    ASSERT_EQ(log.Phases(), (Phases{PERFORMED, PERFORMED}));
    EXPECT_EQ(log.Entries()[0].value, InputValue::Vector2(-1.0f, 0.0f));
    EXPECT_EQ(log.Entries()[0].control, "dpad/left");
    EXPECT_EQ(log.Entries()[1].value, InputValue::Vector2(0.0f, 0.0f));
}

// --- Initial state check -----------------------------------------------------

TEST_F(ScriptedInputTest, InitialStateCheckReportsWhatIsHeldWhenEnabled)
{
    // Pressed and consumed by a frame before anything is enabled, so no later key event can
    // explain what the actions report.
    script->PressKey(Key::W);
    script->PressKey(Key::Escape);
    Frame();
    InputAction& movement = Action("Gameplay/Movement"); // value, initial check
    InputAction& back = Action("UI/Back"); // button, no check
    movement.Enable();
    back.Enable();
    // The logs attach after Enable and still catch the events, so the check is made by the next
    // frame and not inside Enable.
    EventLog moves(movement);
    EventLog backs(back);
    Frame();
    EXPECT_EQ(moves.Phases(), (Phases{STARTED, PERFORMED}));
    EXPECT_EQ(movement.ReadValue<Vector2>(), (Vector2{0.0f, 1.0f}));
    // The held Escape is where the button starts from; its release is not a press.
    script->PressKey(Key::A);
    script->ReleaseKey(Key::Escape);
    Frame();
    // Had the held Escape been taken as pressed, its release would show up here as a cancel.
    EXPECT_TRUE(backs.Entries().empty());
    script->PressKey(Key::Escape);
    Frame();
    EXPECT_EQ(backs.Phases(), (Phases{STARTED, PERFORMED}));
}

// Escape is already down when the action is enabled. The arrival of two devices must keep that
// starting point, or the still-held key would look like a new press.
TEST_F(ScriptedInputTest, DeviceArrivingDoesNotTurnAHeldKeyIntoAPress)
{
    script->PressKey(Key::Escape);
    Frame();
    InputAction& back = Action("UI/Back");
    back.Enable();
    EventLog log(back);
    script->PlugGamepad();
    script->AddTouchscreen();
    Frame();
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FALSE(back.WasPressedThisFrame());
}

// --- Enable / disable ----------------------------------------------------------

TEST_F(ScriptedInputTest, DisabledMapRaisesNothingAndCancelsWhatWasInProgress)
{
    // With true as the second argument a missing map throws instead of returning null, so the
    // dereference needs no check of its own.
    InputActionMap& ui = *asset->FindActionMap("UI", true);
    InputAction& submit = Action("UI/Submit");
    InputAction& movement = Action("Gameplay/Movement");
    asset->Enable();
    EXPECT_TRUE(ui.Enabled());
    EventLog submits(submit);
    EventLog moves(movement);

    script->PressKey(Key::Enter);
    Frame();
    EXPECT_EQ(submits.Phases(), (Phases{STARTED, PERFORMED}));

    // The cancel is raised inside this call, with no frame in between, so a listener is told the
    // press has ended before the action goes quiet.
    ui.Disable();
    EXPECT_FALSE(ui.Enabled());
    EXPECT_FALSE(submit.Enabled());
    EXPECT_EQ(submits.Phases(), (Phases{STARTED, PERFORMED, CANCELED}));
    EXPECT_EQ(submit.Phase(), InputActionPhase::Disabled);

    // Goes through a full release and press while the map is off; neither half may be reported now
    // or made up for later.
    script->ReleaseKey(Key::Enter);
    script->PressKey(Key::Enter);
    script->PressKey(Key::D);
    Frame();
    EXPECT_EQ(submits.Entries().size(), 3u);
    EXPECT_FALSE(submit.WasPressedThisFrame());
    EXPECT_EQ(moves.Phases(), (Phases{STARTED, PERFORMED})); // the other map still runs

    // Re-enabled with Enter held: a button waits for a fresh press.
    ui.Enable();
    Frame();
    EXPECT_EQ(submits.Entries().size(), 3u);
    // The release ends a hold that was never reported and so raises nothing; the press after it
    // adds started and performed, taking the count from 3 to 5.
    script->ReleaseKey(Key::Enter);
    script->PressKey(Key::Enter);
    Frame();
    EXPECT_EQ(submits.Entries().size(), 5u);
}

// Disabling one action leaves its siblings running, and the map goes on reporting itself as
// enabled.
TEST_F(ScriptedInputTest, SingleActionCanBeDisabled)
{
    asset->Enable();
    InputAction& settings = Action("UI/Settings");
    InputAction& back = Action("UI/Back");
    settings.Disable();
    EventLog s(settings);
    EventLog b(back);
    script->PressKey(Key::Escape);
    Frame();
    EXPECT_TRUE(s.Entries().empty());
    EXPECT_EQ(b.Phases(), (Phases{STARTED, PERFORMED}));
    EXPECT_TRUE(asset->FindActionMap("UI")->Enabled());
}

// The three key changes queued below would normally give five events. The handler disables the map
// during the first one, so the cancel is raised from within the started callback and what is left
// of the queue must not reach the action.
TEST_F(ScriptedInputTest, HandlerThatDisablesItsMapStopsTheRestOfTheFrame)
{
    InputAction& submit = Action("UI/Submit");
    submit.Enable();
    EventLog log(submit);
    const auto token = submit.Started().Subscribe([&](const InputCallbackContext&) { submit.ActionMap()->Disable(); });
    script->PressKey(Key::Enter);
    script->ReleaseKey(Key::Enter);
    script->PressKey(Key::Enter);
    Frame();
    // Started, then the disable cancels it; no performed and nothing after.
    EXPECT_EQ(log.Phases(), (Phases{STARTED, CANCELED}));
    // The lambda holds a reference to a local of this test, so it is taken off before the body
    // ends.
    submit.Started().Unsubscribe(token);
}

// --- Devices coming and going ------------------------------------------------

TEST_F(ScriptedInputTest, PluggedGamepadFeedsEnabledActionsAndUnpluggingCancels)
{
    InputAction& movement = Action("Gameplay/Movement");
    movement.Enable();
    Frame();
    const int pad = script->PlugGamepad();
    // Moved in the same frame as the plug-in: the new pad has to be connected to the already
    // enabled action before its changes are handled.
    script->MoveStick(pad, Gamepad::Stick::Left, {1.0f, 0.0f});
    Frame();
    // Attached once the stick is in use, so that the cancel caused by unplugging is the only event
    // expected.
    EventLog log(movement);
    EXPECT_EQ(movement.ReadValue<Vector2>(), (Vector2{1.0f, 0.0f}));
    script->UnplugGamepad(pad);
    Frame();
    EXPECT_EQ(log.Phases(), (Phases{CANCELED}));
    EXPECT_EQ(movement.ReadValue<Vector2>(), Vector2{});
    // The action must drop its pointer along with the device, or callers would be left holding a
    // removed gamepad.
    EXPECT_EQ(movement.ActiveDevice(), nullptr);
}

// The same button is pressed on two kinds of pad, and only the DualSense one may match. The
// generic pad goes first, while the log is still empty, so a false match cannot hide behind the
// right one.
TEST_F(ScriptedInputTest, DualSenseSystemButtonIsDetectedAndOtherPadsGuideIsNot)
{
    InputAction& detection = Action("GamepadDetection/Detection");
    detection.Enable();
    const int generic = script->PlugGamepad(Gamepad::Kind::Generic);
    const int dualSense = script->PlugGamepad(Gamepad::Kind::DualSense);
    Frame();
    EventLog log(detection);
    script->PressButton(generic, Gamepad::Button::System);
    Frame();
    EXPECT_TRUE(log.Entries().empty());
    script->PressButton(dualSense, Gamepad::Button::System);
    Frame();
    ASSERT_EQ(log.Phases(), (Phases{STARTED, PERFORMED}));
    EXPECT_EQ(log.Entries()[1].control, "systemButton");
    EXPECT_EQ(log.Entries()[1].device, script->GamepadOf(dualSense));
}

struct DetectionCase {
    // Used as the test's suffix, with the same limits as the names in CompositeCase.
    const char* name;
    Gamepad::Button button;
    friend void PrintTo(const DetectionCase& c, std::ostream* os) { *os << c.name; }
};

class DetectionButtons : public ScriptedInputTest, public ::testing::WithParamInterface<DetectionCase> {};

TEST_P(DetectionButtons, EveryGamepadButtonPerformsDetection)
{
    InputAction& detection = Action("GamepadDetection/Detection");
    detection.Enable();
    // A DualSense, because the System case would not be detected on a generic pad.
    const int pad = script->PlugGamepad(Gamepad::Kind::DualSense);
    Frame();
    EventLog log(detection);
    script->PressButton(pad, GetParam().button);
    Frame();
    // Exactly one, so a button reached through more than one binding must still count as a single
    // press.
    EXPECT_EQ(log.Count(PERFORMED), 1);
}

// A gamepad button added to the detection bindings needs its own entry here to be covered.
INSTANTIATE_TEST_SUITE_P(
    Buttons, DetectionButtons,
    ::testing::Values(DetectionCase{"South", Gamepad::Button::South}, DetectionCase{"East", Gamepad::Button::East},
                      DetectionCase{"West", Gamepad::Button::West}, DetectionCase{"North", Gamepad::Button::North},
                      DetectionCase{"LeftShoulder", Gamepad::Button::LeftShoulder},
                      DetectionCase{"RightShoulder", Gamepad::Button::RightShoulder},
                      DetectionCase{"LeftStickPress", Gamepad::Button::LeftStickPress},
                      DetectionCase{"RightStickPress", Gamepad::Button::RightStickPress},
                      DetectionCase{"Start", Gamepad::Button::Start}, DetectionCase{"Select", Gamepad::Button::Select},
                      DetectionCase{"DpadUp", Gamepad::Button::DpadUp},
                      DetectionCase{"DpadRight", Gamepad::Button::DpadRight},
                      DetectionCase{"System", Gamepad::Button::System}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Schemes and binding masks -----------------------------------------------

TEST_F(ScriptedInputTest, ControlSchemesComeFromTheAsset)
{
    ASSERT_EQ(asset->ControlSchemes().size(), 3u);
    // The index follows the order of the schemes in the asset, and -1 stands for a name that is
    // not there.
    EXPECT_EQ(asset->FindControlSchemeIndex("Keyboard"), 0);
    EXPECT_EQ(asset->FindControlSchemeIndex("Gamepad"), 1);
    EXPECT_EQ(asset->FindControlSchemeIndex("Joystick"), -1);
    const InputControlScheme& keyboard = *asset->FindControlScheme("Keyboard");
    const InputControlScheme& gamepad = *asset->FindControlScheme("Gamepad");
    const InputControlScheme& touch = *asset->FindControlScheme("Touch");
    EXPECT_EQ(keyboard.bindingGroup, "Keyboard");
    ASSERT_EQ(keyboard.deviceRequirements.size(), 2u);
    EXPECT_EQ(keyboard.deviceRequirements[1].device.LayoutName(), "Mouse");

    // Keyboard and mouse are there from the start; no gamepad yet.
    std::vector<InputDevice*> devices = system->Devices();
    // The scheme asks for two devices, keyboard and mouse, and both are in the list. The gamepad
    // scheme fails on the same list for want of a pad.
    EXPECT_TRUE(keyboard.SupportsDevices(devices));
    EXPECT_FALSE(gamepad.SupportsDevices(devices));
    // Touch: a touchscreen or (alternative) a mouse; the keyboard is optional.
    EXPECT_TRUE(touch.SupportsDevices({system->CurrentMouse()}));
    EXPECT_FALSE(touch.SupportsDevices({system->CurrentKeyboard()}));

    const int pad = script->PlugGamepad(Gamepad::Kind::DualSense);
    Frame();
    // The vector is a copy made before the pad was plugged in, so it has to be fetched again to
    // include it.
    devices = system->Devices();
    bool ok = false;
    // Success comes back through the flag, and the returned list holds just the devices the scheme
    // needs, here one out of all those connected.
    const auto picked = gamepad.PickDevicesFrom(devices, ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0], script->GamepadOf(pad));
    // The keyboard is there but the mouse is not; a pad cannot stand in for a missing required
    // device.
    EXPECT_FALSE(keyboard.SupportsDevices({script->GamepadOf(pad), system->CurrentKeyboard()}));
}

TEST_F(ScriptedInputTest, BindingGroupsFollowTheSchemesAndMaskBindings)
{
    InputAction* action = nullptr;
    // Returns the index within the action's own binding list and hands back the action itself
    // through the second argument.
    const int index = asset->FindBinding(InputBinding::MaskByGroup("Gamepad"), action);
    ASSERT_EQ(action, &Action("Gameplay/Movement"));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(action->Bindings()[0].path, "<Gamepad>/rightStick");
    // WASD parts took the composite's group.
    const auto& wasd = action->Bindings()[3];
    EXPECT_TRUE(wasd.isPartOfComposite);
    EXPECT_EQ(wasd.name, "up");
    EXPECT_TRUE(wasd.InGroup("Keyboard"));

    InputAction& movement = Action("Gameplay/Movement");
    movement.Enable();
    const int pad = script->PlugGamepad();
    script->PressKey(Key::D);
    Frame();
    EXPECT_EQ(movement.ReadValue<Vector2>(), (Vector2{1.0f, 0.0f}));

    // Only gamepad bindings: the held key drops out at once.
    EventLog log(movement);
    // The mask applies inside the call: D is still down, but its binding no longer counts, so the
    // action falls to zero and cancels before any frame runs.
    asset->SetBindingMask(InputBinding::MaskByGroup("Gamepad"));
    EXPECT_EQ(log.Phases(), (Phases{CANCELED}));
    script->ReleaseKey(Key::D);
    // Pressed while masked and held to the end; it must have no effect now and still be picked up
    // when the mask is lifted.
    script->PressKey(Key::W);
    Frame();
    EXPECT_EQ(movement.ReadValue<Vector2>(), Vector2{});
    script->MoveStick(pad, Gamepad::Stick::Right, {0.0f, 1.0f});
    Frame();
    EXPECT_EQ(movement.ReadValue<Vector2>(), (Vector2{0.0f, 1.0f}));

    // Lifted again: the W still held takes over once the stick rests.
    asset->SetBindingMask(std::nullopt);
    script->MoveStick(pad, Gamepad::Stick::Right, {0.0f, 0.0f});
    Frame();
    EXPECT_EQ(movement.ReadValue<Vector2>(), (Vector2{0.0f, 1.0f}));
    // The stick gave the same (0, 1) before, so the value alone could not tell the two apart; the
    // device shows that the keyboard now drives it.
    EXPECT_EQ(movement.ActiveDevice(), system->CurrentKeyboard());
}

// Limiting the device list shuts out the other pad and the keyboard alike. Both stay held while b
// is pressed, and the fresh start shows that they do not count as already holding the button.
TEST_F(ScriptedInputTest, AssetDeviceListLimitsWhichDevicesFeedIt)
{
    InputAction& submit = Action("UI/Submit");
    submit.Enable();
    const int a = script->PlugGamepad();
    const int b = script->PlugGamepad();
    Frame();
    asset->SetDevices(std::vector<InputDevice*>{script->GamepadOf(b)});
    EventLog log(submit);
    script->PressButton(a, Gamepad::Button::South);
    script->PressKey(Key::Enter);
    Frame();
    EXPECT_TRUE(log.Entries().empty());
    script->PressButton(b, Gamepad::Button::South);
    Frame();
    EXPECT_EQ(log.Phases(), (Phases{STARTED, PERFORMED}));
}

// --- Lookups -------------------------------------------------------------------

TEST_F(ScriptedInputTest, ActionsAreFoundByPathOrNameAndMissingOnesThrowWhenAsked)
{
    EXPECT_EQ(asset->Name(), "Small Asset");
    EXPECT_EQ(asset->ActionMaps().size(), 3u);
    // The bare name is searched across the maps, and letter case is ignored.
    EXPECT_EQ(asset->FindAction("UI/Submit"), asset->FindAction("submit"));
    // A path is taken strictly: Submit exists, but not in that map, and there is no fallback to
    // the bare name.
    EXPECT_EQ(asset->FindAction("Gameplay/Submit"), nullptr);
    // Asking for the entry as required turns the null result into std::out_of_range.
    EXPECT_THROW(asset->FindAction("UI/Jump", true), std::out_of_range);
    EXPECT_THROW(asset->FindActionMap("Menus", true), std::out_of_range);
    EXPECT_TRUE(asset->Contains(Action("UI/Back")));
    // Belongs to no map; it shares nothing with the asset that a lookup could mistake for its own.
    InputAction stray("Stray", InputActionType::Button);
    EXPECT_FALSE(asset->Contains(stray));
    EXPECT_EQ(Action("UI/Point").Type(), InputActionType::PassThrough);
    EXPECT_EQ(Action("UI/Point").ExpectedControlType(), ControlType::Vector2);
    EXPECT_TRUE(Action("UI/Point").InitialStateCheck());
    // Not every action asks for the check: Point and Movement do, Navigate does not, so a
    // direction held while it is enabled is not reported.
    EXPECT_FALSE(Action("UI/Navigate").InitialStateCheck());
    EXPECT_TRUE(Action("Gameplay/Movement").InitialStateCheck());
}

TEST_F(ScriptedInputTest, ActionsOutliveNothingTheyPointTo)
{
    // The system goes first: enabled actions are let go, not left dangling.
    asset->Enable();
    // The asset and its actions are still alive here, so the system has to disable them on its way
    // out; otherwise they would keep pointing at devices that are gone.
    system.reset();
    EXPECT_FALSE(Action("UI/Submit").Enabled());
    EXPECT_EQ(InputSystem::Active(), nullptr);
    Action("UI/Submit").Enable(); // no system: logged, stays disabled
    EXPECT_FALSE(Action("UI/Submit").Enabled());
}

} // namespace
} // namespace Engine::Input::Testing
