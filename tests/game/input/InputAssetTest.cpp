/*
 * Checks the game's input asset as loaded from the shipped document, and how the engine's input
 * system behaves with it. The fixture loads and enables the asset on an active system fed by
 * scripted devices, so a test changes the script, runs one update and then looks at values,
 * counters or recorded phases. Some tests compare maps, schemes, action kinds and bindings with
 * expected lists in exact order, and others press controls and watch actions and receivers. The
 * last two build assets from text in the test, to tell errors raised on construction from those
 * that wait until a scheme is asked for.
 */
#include "InputManagerFixture.h"

#include "engine/core/LoadError.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Key.h"
#include "engine/input/ScriptedInputBackend.h"
#include "game/input/IGamepadDetectionActions.h"
#include "game/input/IGameplayActions.h"
#include "game/input/InputAsset.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using Engine::Core::Vector2;
using Engine::Input::ControlType;
using Engine::Input::Gamepad;
using Engine::Input::InputAction;
using Engine::Input::InputActionPhase;
using Engine::Input::InputActionType;
using Engine::Input::InputSystem;
using Engine::Input::Key;
using Engine::Input::ScriptedInputBackend;
using Fernhollow::Input::InputAsset;
using Fernhollow::Input::Testing::GameAssetPath;
using ::testing::ElementsAre;

namespace {

// The game's asset on a scripted input system, enabled; Frame() is one input update.
class InputAssetTest : public ::testing::Test {
protected:
    // The raw backend pointer is taken before ownership moves to the system, since the local
    // unique_ptr is empty afterwards. The system is made active before the asset is loaded and
    // enabled, and one update runs so that a test starts with a system that has already been
    // through a frame.
    InputAssetTest()
    {
        auto backend = std::make_unique<ScriptedInputBackend>();
        script = backend.get();
        system = std::make_unique<InputSystem>(std::move(backend));
        system->MakeActive();
        asset = InputAsset::LoadFromFile(GameAssetPath());
        asset->Enable();
        system->Update();
    }
    // The asset goes first because its actions are bound to the input system, which therefore has
    // to outlive it.
    ~InputAssetTest() override
    {
        asset.reset();
        system.reset();
    }

    void Frame() { system->Update(); }

    // Not owned: it points into the backend held by system and is valid only as long as that
    // lives.
    ScriptedInputBackend* script = nullptr;
    std::unique_ptr<InputSystem> system;
    std::unique_ptr<InputAsset> asset;
};

std::vector<std::string> Names(const std::vector<Engine::Input::InputActionMap*>& maps)
{
    std::vector<std::string> names;
    for (const auto* m : maps) {
        names.push_back(m->Name());
    }
    return names;
}

// Turns bindings into text in their stored order. A part of a composite is written with its
// direction, as in "up=<Keyboard>/w", while the composite's own entry and plain bindings show just
// their path, as in "2DVector".
std::vector<std::string> Paths(const InputAction& action)
{
    std::vector<std::string> paths;
    for (const auto& b : action.Bindings()) {
        paths.push_back((b.isPartOfComposite ? b.name + "=" : std::string()) + b.path);
    }
    return paths;
}

TEST_F(InputAssetTest, HasTheThreeMapsAndTwoSchemes)
{
    EXPECT_EQ(asset->Asset().Name(), "Input Asset");
    // ElementsAre compares order as well as content, so moving a map within the document fails
    // here too.
    EXPECT_THAT(Names(asset->Asset().ActionMaps()), ElementsAre("UI", "Gameplay", "GamepadDetection"));
    EXPECT_EQ(asset->UI().Get()->Name(), "UI");
    EXPECT_EQ(asset->Gameplay().Get()->Name(), "Gameplay");
    EXPECT_EQ(asset->GamepadDetection().Get()->Name(), "GamepadDetection");

    ASSERT_EQ(asset->ControlSchemes().size(), 2u);
    const auto& keyboard = asset->KeyboardScheme();
    EXPECT_EQ(keyboard.name, "Keyboard");
    EXPECT_EQ(keyboard.bindingGroup, "Keyboard");
    // The size is asserted before indexing, since reading past the end of the requirements would
    // be undefined behaviour. Keyboard and mouse are both mandatory: neither is optional, and the
    // mouse is not an alternative to the keyboard.
    ASSERT_EQ(keyboard.deviceRequirements.size(), 2u);
    EXPECT_EQ(keyboard.deviceRequirements[0].device.LayoutName(), "Keyboard");
    EXPECT_EQ(keyboard.deviceRequirements[1].device.LayoutName(), "Mouse");
    EXPECT_FALSE(keyboard.deviceRequirements[0].isOptional);
    EXPECT_FALSE(keyboard.deviceRequirements[1].isOptional);
    EXPECT_FALSE(keyboard.deviceRequirements[1].isOr);
    const auto& gamepad = asset->GamepadScheme();
    EXPECT_EQ(gamepad.name, "Gamepad");
    EXPECT_EQ(gamepad.bindingGroup, "Gamepad");
    ASSERT_EQ(gamepad.deviceRequirements.size(), 1u);
    EXPECT_EQ(gamepad.deviceRequirements[0].device.LayoutName(), "Gamepad");
    // Cached: the same record on every ask.
    EXPECT_EQ(&asset->KeyboardScheme(), &keyboard);

    // Every binding is live: no mask, no device filter.
    EXPECT_FALSE(asset->BindingMask().has_value());
    EXPECT_FALSE(asset->Devices().has_value());
    // Twelve UI actions, one gameplay action and one detection action, 14 in total.
    EXPECT_EQ(asset->Actions().size(), 12u + 1u + 1u);
    EXPECT_TRUE(asset->Enabled());
}

// One row of the expected table for the UI map, compared with the action at the same position.
struct ActionCase {
    const char* name;
    InputActionType type;
    ControlType controlType;
    bool initialStateCheck;
};

TEST_F(InputAssetTest, UiActionsHaveTheirKindsInOrder)
{
    // The row order is part of the check, because row i is compared with action i. An action
    // inserted in the middle of the document needs its row at the same place.
    const std::vector<ActionCase> cases = {
        {"Navigate", InputActionType::PassThrough, ControlType::Vector2, false},
        {"Submit", InputActionType::Button, ControlType::Any, false},
        {"Cancel", InputActionType::Button, ControlType::Button, false},
        {"Point", InputActionType::PassThrough, ControlType::Vector2, true},
        {"Click", InputActionType::PassThrough, ControlType::Button, true},
        {"ScrollWheel", InputActionType::PassThrough, ControlType::Vector2, false},
        {"MiddleClick", InputActionType::PassThrough, ControlType::Button, false},
        {"RightClick", InputActionType::PassThrough, ControlType::Button, false},
        {"TrackedDevicePosition", InputActionType::PassThrough, ControlType::Vector3, false},
        {"TrackedDeviceOrientation", InputActionType::PassThrough, ControlType::Quaternion, false},
        {"Settings", InputActionType::Button, ControlType::Any, false},
        {"Back", InputActionType::Button, ControlType::Any, false},
    };
    const auto& actions = asset->UI().Get()->Actions();
    // Fatal on a mismatch, because the loop below uses the same index for both lists.
    ASSERT_EQ(actions.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Adds the expected action's name to failure messages, which would otherwise show just the
        // shared line in the loop.
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(actions[i]->Name(), cases[i].name);
        EXPECT_EQ(actions[i]->Type(), cases[i].type);
        EXPECT_EQ(actions[i]->ExpectedControlType(), cases[i].controlType);
        EXPECT_EQ(actions[i]->InitialStateCheck(), cases[i].initialStateCheck);
    }
    // The typed properties reach the same actions.
    const auto& ui = asset->UI();
    // Listed in the same order as the map, so the two vectors can be compared as a whole. The
    // comparison is by pointer, so a property that returned a different action of the same kind
    // would fail.
    const std::vector<InputAction*> typed = {ui.Navigate(),
                                             ui.Submit(),
                                             ui.Cancel(),
                                             ui.Point(),
                                             ui.Click(),
                                             ui.ScrollWheel(),
                                             ui.MiddleClick(),
                                             ui.RightClick(),
                                             ui.TrackedDevicePosition(),
                                             ui.TrackedDeviceOrientation(),
                                             ui.Settings(),
                                             ui.Back()};
    EXPECT_EQ(typed, actions);
}

TEST_F(InputAssetTest, UiBindingsAreTheListedControls)
{
    const auto& ui = asset->UI();
    // One composite entry followed by its 20 parts, five for each direction. The parts are listed
    // in document order, which mixes pad and keyboard, and that order also decides the index that
    // a binding search reports.
    EXPECT_THAT(Paths(*ui.Navigate()),
                ElementsAre("2DVector", "up=<Gamepad>/dpad/up", "up=<Gamepad>/leftStick/up",
                            "up=<Gamepad>/rightStick/up", "up=<Keyboard>/w", "up=<Keyboard>/upArrow",
                            "down=<Keyboard>/s", "down=<Keyboard>/downArrow", "down=<Gamepad>/dpad/down",
                            "down=<Gamepad>/rightStick/down", "down=<Gamepad>/leftStick/down", "left=<Keyboard>/a",
                            "left=<Gamepad>/dpad/left", "left=<Keyboard>/leftArrow", "left=<Gamepad>/leftStick/left",
                            "left=<Gamepad>/rightStick/left", "right=<Keyboard>/d", "right=<Gamepad>/dpad/right",
                            "right=<Keyboard>/rightArrow", "right=<Gamepad>/leftStick/right",
                            "right=<Gamepad>/rightStick/right"));
    // The name given to a composite sits on its own entry at index 0, ahead of the parts.
    EXPECT_EQ(ui.Navigate()->Bindings()[0].name, "Keyboard + Gamepad");
    EXPECT_THAT(Paths(*ui.Submit()), ElementsAre("*/{Submit}"));
    EXPECT_THAT(Paths(*ui.Cancel()), ElementsAre("*/{Cancel}"));
    EXPECT_THAT(Paths(*ui.Point()), ElementsAre("<Mouse>/position", "<Pen>/position", "<Touchscreen>/touch*/position"));
    EXPECT_THAT(Paths(*ui.Click()),
                ElementsAre("<Mouse>/leftButton", "<Pen>/tip", "<Touchscreen>/touch*/press", "<XRController>/trigger"));
    EXPECT_THAT(Paths(*ui.ScrollWheel()), ElementsAre("<Mouse>/scroll"));
    EXPECT_THAT(Paths(*ui.MiddleClick()), ElementsAre("<Mouse>/middleButton"));
    EXPECT_THAT(Paths(*ui.RightClick()), ElementsAre("<Mouse>/rightButton"));
    EXPECT_THAT(Paths(*ui.TrackedDevicePosition()), ElementsAre("<XRController>/devicePosition"));
    EXPECT_THAT(Paths(*ui.TrackedDeviceOrientation()), ElementsAre("<XRController>/deviceRotation"));
    // Escape is bound here and to Back below, so a single press drives both actions.
    EXPECT_THAT(Paths(*ui.Settings()), ElementsAre("<Gamepad>/start", "<Keyboard>/escape"));
    EXPECT_THAT(Paths(*ui.Back()), ElementsAre("<Gamepad>/buttonEast", "<Keyboard>/escape"));
}

TEST_F(InputAssetTest, MovementAndDetectionBindingsInOrder)
{
    InputAction* movement = asset->Gameplay().Movement();
    EXPECT_EQ(movement->Type(), InputActionType::Value);
    EXPECT_TRUE(movement->InitialStateCheck());
    // Both sticks come first, followed by two separate composites, one for WASD and one for the
    // arrow keys. That makes 2 + 5 + 5 = 12 entries, as a composite has its own entry besides its
    // four parts.
    EXPECT_THAT(Paths(*movement),
                ElementsAre("<Gamepad>/rightStick", "<Gamepad>/leftStick", "2DVector", "up=<Keyboard>/w",
                            "down=<Keyboard>/s", "left=<Keyboard>/a", "right=<Keyboard>/d", "2DVector",
                            "up=<Keyboard>/upArrow", "down=<Keyboard>/downArrow", "left=<Keyboard>/leftArrow",
                            "right=<Keyboard>/rightArrow"));

    InputAction* detection = asset->GamepadDetection().Detection();
    EXPECT_EQ(detection->Type(), InputActionType::Button);
    // These 25 controls are the ones pressed one at a time in EveryGamepadControlFiresDetection,
    // so a control added here needs a matching step there.
    EXPECT_THAT(Paths(*detection),
                ElementsAre("<Gamepad>/leftStick/left", "<Gamepad>/leftStick/right", "<Gamepad>/leftStick/up",
                            "<Gamepad>/leftStick/down", "<Gamepad>/leftStickPress", "<Gamepad>/rightStick/left",
                            "<Gamepad>/rightStick/right", "<Gamepad>/rightStick/up", "<Gamepad>/rightStick/down",
                            "<Gamepad>/rightStickPress", "<Gamepad>/dpad/up", "<Gamepad>/dpad/down",
                            "<Gamepad>/dpad/left", "<Gamepad>/dpad/right", "<Gamepad>/buttonWest",
                            "<Gamepad>/buttonNorth", "<Gamepad>/buttonEast", "<Gamepad>/buttonSouth",
                            "<Gamepad>/leftTrigger", "<Gamepad>/rightTrigger", "<Gamepad>/leftShoulder",
                            "<Gamepad>/rightShoulder", "<Gamepad>/select", "<Gamepad>/start",
                            "<DualSenseGamepadHID>/systemButton"));
}

TEST_F(InputAssetTest, ForwardsLookupsToTheEngineAsset)
{
    // An action can be found by "map/action" or by its bare name. An unknown name gives null, or
    // throws out_of_range when the second argument is true.
    EXPECT_EQ(asset->FindAction("Gameplay/Movement"), asset->Gameplay().Movement());
    EXPECT_EQ(asset->FindAction("Detection"), asset->GamepadDetection().Detection());
    EXPECT_EQ(asset->FindAction("Jump"), nullptr);
    EXPECT_THROW(asset->FindAction("Jump", true), std::out_of_range);
    EXPECT_TRUE(asset->Contains(*asset->UI().Back()));

    InputAction* found = nullptr;
    // Returns the binding's index within the action it was found in and reports that action
    // through found. UI is the first map and Navigate its first action, so the search ends there
    // although later actions have gamepad bindings too.
    const int index = asset->FindBinding(Engine::Input::InputBinding::MaskByGroup("Gamepad"), found);
    EXPECT_EQ(found, asset->UI().Navigate());
    EXPECT_EQ(index, 1); // the first gamepad part of the navigate composite

    std::size_t count = 0;
    // Iterating over the wrapper itself must visit as many actions as Actions() lists, and the
    // asset must recognise each one as its own.
    for (InputAction* action : *asset) {
        EXPECT_TRUE(asset->Contains(*action));
        ++count;
    }
    EXPECT_EQ(count, asset->Actions().size());
    EXPECT_EQ(asset->Bindings().size(), asset->Asset().Bindings().size());
}

TEST_F(InputAssetTest, EscapePerformsBothSettingsAndBack)
{
    int settings = 0;
    int back = 0;
    asset->UI().Settings()->Performed().Subscribe([&](const auto&) { ++settings; });
    asset->UI().Back()->Performed().Subscribe([&](const auto&) { ++back; });
    // One press seen in one update must perform both actions once; neither takes the key away from
    // the other.
    script->PressKey(Key::Escape);
    Frame();
    EXPECT_EQ(settings, 1);
    EXPECT_EQ(back, 1);
}

TEST_F(InputAssetTest, WasdAndArrowsGiveANormalisedMovement)
{
    script->PressKey(Key::W);
    script->PressKey(Key::D);
    Frame();
    const Vector2 diagonal = asset->Gameplay().Movement()->ReadValue<Vector2>();
    // Up and right together would be (1, 1), with a length of about 1.414. Scaled to length 1,
    // each component is 1 / 1.414, about 0.7071, so diagonal movement is no faster than straight
    // movement.
    EXPECT_NEAR(diagonal.x, 0.70710678f, 1e-5f);
    EXPECT_NEAR(diagonal.y, 0.70710678f, 1e-5f);
    // The old keys go up and the arrow key goes down before the same update, so the value passes
    // from one composite to the other within a frame. A y of 0 shows that nothing of the earlier W
    // press is left.
    script->ReleaseKey(Key::W);
    script->ReleaseKey(Key::D);
    script->PressKey(Key::LeftArrow);
    Frame();
    const Vector2 left = asset->Gameplay().Movement()->ReadValue<Vector2>();
    EXPECT_FLOAT_EQ(left.x, -1.0f);
    EXPECT_FLOAT_EQ(left.y, 0.0f);
}

// Each control the detection action lists fires it, on an ordinary pad or, for
// the system button, on a DualSense.
TEST_F(InputAssetTest, EveryGamepadControlFiresDetection)
{
    int performed = 0;
    asset->GamepadDetection().Detection()->Performed().Subscribe([&](const auto&) { ++performed; });
    // A DualSense is needed because the last detection binding is for that layout alone; the other
    // bindings name the general gamepad layout.
    const int pad = script->PlugGamepad(Gamepad::Kind::DualSense);
    Frame();
    ASSERT_NE(script->GamepadOf(pad), nullptr);

    // These 15 buttons, the two triggers and the four directions of two sticks add up to 25
    // controls, the number of bindings on the detection action.
    const std::vector<Gamepad::Button> buttons = {Gamepad::Button::South,          Gamepad::Button::East,
                                                  Gamepad::Button::West,           Gamepad::Button::North,
                                                  Gamepad::Button::LeftShoulder,   Gamepad::Button::RightShoulder,
                                                  Gamepad::Button::LeftStickPress, Gamepad::Button::RightStickPress,
                                                  Gamepad::Button::Start,          Gamepad::Button::Select,
                                                  Gamepad::Button::DpadUp,         Gamepad::Button::DpadDown,
                                                  Gamepad::Button::DpadLeft,       Gamepad::Button::DpadRight,
                                                  Gamepad::Button::System};
    for (Gamepad::Button button : buttons) {
        SCOPED_TRACE(std::string(Gamepad::ButtonName(button)));
        // The counter is cleared for each control, so an expected value of 1 means that this
        // control fired, and fired once.
        performed = 0;
        script->PressButton(pad, button);
        Frame();
        EXPECT_EQ(performed, 1);
        // The release gets its own update, so the next control is pressed on a pad that is back at
        // rest.
        script->ReleaseButton(pad, button);
        Frame();
    }
    for (Gamepad::Trigger trigger : {Gamepad::Trigger::Left, Gamepad::Trigger::Right}) {
        performed = 0;
        // A full pull, put back to zero afterwards for the same reason as the button releases.
        script->SetTrigger(pad, trigger, 1.0f);
        Frame();
        EXPECT_EQ(performed, 1);
        script->SetTrigger(pad, trigger, 0.0f);
        Frame();
    }
    for (Gamepad::Stick stick : {Gamepad::Stick::Left, Gamepad::Stick::Right}) {
        // Pushing straight along an axis deflects one of the stick's four direction controls, so
        // each pass tests one binding.
        for (Vector2 direction : {Vector2{-1, 0}, Vector2{1, 0}, Vector2{0, 1}, Vector2{0, -1}}) {
            performed = 0;
            script->MoveStick(pad, stick, direction);
            Frame();
            EXPECT_EQ(performed, 1);
            // The empty value is the zero vector, which centres the stick before the next
            // direction.
            script->MoveStick(pad, stick, {});
            Frame();
        }
    }
    // The touchpad is not a detection control.
    performed = 0;
    script->PressButton(pad, Gamepad::Button::Touchpad);
    Frame();
    EXPECT_EQ(performed, 0);
}

// Records every phase of every callback it hears.
class Receiver : public Fernhollow::Input::IGameplayActions {
public:
    void OnMovement(const Context& context) override { phases.push_back(context.Phase()); }
    // Phases in the order they were heard; the tests clear the list to start a new observation.
    std::vector<InputActionPhase> phases;
};

TEST_F(InputAssetTest, CallbackReceiversHearEveryPhaseUntilRemoved)
{
    // The receivers are registered by address and live on the stack, so both are taken off the
    // list before the test ends.
    Receiver first;
    Receiver second;
    auto& gameplay = asset->Gameplay();
    gameplay.AddCallbacks(&first);
    gameplay.AddCallbacks(&first); // already listed
    // A null receiver is ignored, as is a repeated one, so the count stays at 1.
    gameplay.AddCallbacks(nullptr);
    EXPECT_EQ(gameplay.Callbacks().Count(), 1u);

    script->PressKey(Key::W);
    Frame();
    script->ReleaseKey(Key::W);
    Frame();
    // Pressing W starts and performs the action, and letting go cancels it. Had the repeated
    // AddCallbacks registered the receiver twice, the phases would show up twice here.
    EXPECT_THAT(first.phases,
                ElementsAre(InputActionPhase::Started, InputActionPhase::Performed, InputActionPhase::Canceled));

    // Set replaces the whole list.
    gameplay.SetCallbacks(&second);
    EXPECT_FALSE(gameplay.Callbacks().Contains(&first));
    first.phases.clear();
    script->PressKey(Key::S);
    Frame();
    EXPECT_TRUE(first.phases.empty());
    // S is still held, so there is no Canceled phase yet.
    EXPECT_THAT(second.phases, ElementsAre(InputActionPhase::Started, InputActionPhase::Performed));

    gameplay.RemoveCallbacks(&second);
    gameplay.RemoveCallbacks(&first); // not listed: nothing happens
    // Cleared after the removal, so the check below covers just the release of S, which would have
    // sent Canceled to a receiver still on the list.
    second.phases.clear();
    script->ReleaseKey(Key::S);
    Frame();
    EXPECT_TRUE(second.phases.empty());
    EXPECT_EQ(gameplay.Callbacks().Count(), 0u);
}

TEST(InputAssetLoadTest, AMissingMapOrActionIsLoud)
{
    auto backend = std::make_unique<ScriptedInputBackend>();
    InputSystem system(std::move(backend));
    // Has no GamepadDetection map, and its UI and Gameplay maps are empty, so the lookups made
    // during construction cannot all succeed.
    const std::string noDetection = R"({ "name": "Input Asset", "version": 1, "maps": [
        { "name": "UI", "actions": [] }, { "name": "Gameplay", "actions": [] } ] })";
    EXPECT_THROW(InputAsset(noDetection, "broken.json"), std::out_of_range);
    // This document has no maps either, so a LoadError in place of out_of_range shows that it is
    // turned down before the maps are looked up.
    EXPECT_THROW(InputAsset("{ \"version\": 2, \"maps\": [] }", "broken.json"), Engine::Core::LoadError);
    EXPECT_THROW(InputAsset::LoadFromFile("/nonexistent/input.json"), Engine::Core::LoadError);
}

TEST(InputAssetLoadTest, AssetWithoutASchemeThrowsWhenAsked)
{
    auto backend = std::make_unique<ScriptedInputBackend>();
    // Declared before the asset, so it is destroyed after it.
    InputSystem system(std::move(backend));
    // The smallest document that has every map and action the game reaches.
    std::string uiActions;
    // The type is "button" for every UI action here, whatever the shipped document uses, because
    // construction needs the actions by name and does not insist on their kinds.
    for (const char* name : {"Navigate", "Submit", "Cancel", "Point", "Click", "ScrollWheel", "MiddleClick",
                             "RightClick", "TrackedDevicePosition", "TrackedDeviceOrientation", "Settings", "Back"}) {
        // The comma goes in front of each entry but the first, which keeps the array valid JSON
        // without a trailing comma.
        uiActions += std::string(uiActions.empty() ? "" : ",") + "{ \"name\": \"" + name + "\", \"type\": \"button\" }";
    }
    const std::string text =
        "{ \"name\": \"Input Asset\", \"version\": 1, \"maps\": [ { \"name\": \"UI\", \"actions\": [" + uiActions +
        "] }, { \"name\": \"Gameplay\", \"actions\": [ { \"name\": \"Movement\", \"type\": \"value\" } ] },"
        " { \"name\": \"GamepadDetection\", \"actions\": [ { \"name\": \"Detection\", \"type\": "
        "\"button\" } ] } ] }";
    // Construction succeeds without schemes, unlike with a missing map or action. They are looked
    // up when first asked for, so the error appears in the calls below.
    InputAsset asset(text, "schemeless.json");
    EXPECT_THROW(asset.KeyboardScheme(), std::out_of_range);
    EXPECT_THROW(asset.GamepadScheme(), std::out_of_range);
}

} // namespace
