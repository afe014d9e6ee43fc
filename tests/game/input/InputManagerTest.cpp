/*
 * Feeds scripted key, pad, mouse and touch events to the input service and checks the active mode,
 * the movement value, the change notifications and the saved record. A test normally starts the
 * service, queues events on script, runs Frames so that they are delivered, and then reads the
 * manager. The shared list named changes holds pairs of old and new mode, so it proves the order
 * and number of switches as well as the last mode. Tests that look at the saved mode call
 * StartSave before the manager is created, because the record is reached through the registered
 * save service.
 */
#include "InputManagerFixture.h"
#include "game/run/GameController.h"
#include "support/GameStatics.h"

#include "engine/core/LoadError.h"
#include "engine/core/Log.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Key.h"
#include "engine/input/Mouse.h"
#include "game/run/GameScenes.h"
#include "game/save/InputSave.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using Engine::Core::LogCapture;
using Engine::Core::LogLevel;
using Engine::Core::Vector2;
using Engine::Input::Gamepad;
using Engine::Input::Key;
using Fernhollow::GameController;
using Fernhollow::InputSave;
using Fernhollow::Input::InputManager;
using Fernhollow::Input::InputType;
using Fernhollow::Input::Testing::InputManagerFixture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

namespace {

using InputManagerTest = InputManagerFixture;

// Asks the save service that is registered at this moment, so a call after ResetGameStatics and a
// new StartSave gets the newly loaded record. A save service must be registered first, since the
// accessor's result is dereferenced directly.
InputSave* Record() { return GameController::SaveManager()->GetSave<InputSave>(InputManager::SAVE_NAME); }

TEST_F(InputManagerTest, RegistersOnceAndLaterCopiesRemoveThemselves)
{
    InputManager* first = Start();
    EXPECT_EQ(dynamic_cast<Fernhollow::Input::InputManager*>(Fernhollow::GameController::InputManager()), first);
    EXPECT_EQ(GameController::InputManager(), first);
    ASSERT_NE(first->InputAsset(), nullptr);
    EXPECT_TRUE(first->InputAsset()->Enabled());
    ASSERT_NE(first->Highlights(), nullptr);

    // The second call still returns a component, but one without an asset and on an object already
    // marked as destroyed. The registered manager is left untouched.
    InputManager* copy = InputManager::CreateService(Fernhollow::Input::Testing::GameAssetPath());
    ASSERT_NE(copy, first);
    EXPECT_EQ(copy->InputAsset(), nullptr);
    EXPECT_TRUE(copy->GetGameObject()->IsDestroyed());
    // Gives the world a frame to finish the removal before the managers are counted below.
    Frames();
    EXPECT_EQ(dynamic_cast<Fernhollow::Input::InputManager*>(Fernhollow::GameController::InputManager()), first);
    EXPECT_EQ(GameController::InputManager(), first);
    int managers = 0;
    for (const auto& object : Engine::Core::World::Objects()) {
        // Entries of the object list can be empty, so the pointer is tested before the component
        // lookup.
        managers += object && object->GetComponent<InputManager>() ? 1 : 0;
    }
    EXPECT_EQ(managers, 1);
}

// The saved mode never survives a start: a pad makes it Gamepad, anything else UIJoystick.
TEST_F(InputManagerTest, StartModeIgnoresWhatWasSaved)
{
    struct Case {
        InputType saved;
        bool gamepad;
        InputType expected;
    };
    // In each row the saved mode differs from the expected one, so a start that simply restored
    // the record would fail all four.
    for (const Case& c :
         {Case{InputType::Keyboard, false, InputType::UIJoystick},
          Case{InputType::Gamepad, false, InputType::UIJoystick}, Case{InputType::Keyboard, true, InputType::Gamepad},
          Case{InputType::UIJoystick, true, InputType::Gamepad}}) {
        SCOPED_TRACE(std::string("saved ") + Fernhollow::Input::Testing::ModeName(c.saved) +
                     (c.gamepad ? ", pad connected" : ", no pad"));
        // The fixture is rebuilt by hand for each row, so that a pad, a record or a logged change
        // from one row cannot reach the next. The first pass closes the SetUp that gtest ran, and
        // gtest's own TearDown closes the last one.
        TearDown();
        SetUp();
        if (c.gamepad) {
            script->PlugGamepad();
            // The pad must be known to the input system before Start, because the mode is chosen
            // there; plugging one in later does not switch by itself.
            system->Update();
        }
        StartSave();
        Record()->SetActiveInput(c.saved);
        Start();
        EXPECT_EQ(Mode(), c.expected);
        EXPECT_EQ(Record()->ActiveInput(), c.expected);
        // Choosing the mode at the start is not reported as a change.
        EXPECT_THAT(changes, IsEmpty());
    }
}

TEST_F(InputManagerTest, KeyboardWAndDMoveDiagonally)
{
    Start();
    script->PressKey(Key::W);
    script->PressKey(Key::D);
    Frames();
    EXPECT_EQ(Mode(), InputType::Keyboard);
    // W and D add up to (1, 1), whose length is about 1.414. Scaled back to length 1, each axis
    // becomes 0.7071, so moving diagonally is no faster than moving straight.
    const Vector2 move = manager->MovementValue();
    EXPECT_NEAR(move.x, 0.70710678f, 1e-5f);
    EXPECT_NEAR(move.y, 0.70710678f, 1e-5f);
    EXPECT_NEAR(move.Magnitude(), 1.0f, 1e-5f);

    // Held keys deliver nothing new: no second switch.
    Frames(3);
    EXPECT_THAT(changes, ElementsAre(Pair(InputType::UIJoystick, InputType::Keyboard)));

    script->ReleaseKey(Key::W);
    Frames();
    EXPECT_EQ(manager->MovementValue(), Vector2(1.0f, 0.0f));
    script->ReleaseKey(Key::D);
    Frames();
    EXPECT_EQ(manager->MovementValue(), Vector2(0.0f, 0.0f));
}

TEST_F(InputManagerTest, GamepadStickMovesAndSwitchesToGamepad)
{
    Start();
    const int pad = script->PlugGamepad();
    Frames();
    EXPECT_EQ(Mode(), InputType::UIJoystick); // plugging in is not using it
    // The vector (0.6, 0.8) already has length 1, so it should come through without a change in
    // size.
    script->MoveStick(pad, Gamepad::Stick::Left, {0.6f, 0.8f});
    Frames();
    EXPECT_EQ(Mode(), InputType::Gamepad);
    Vector2 move = manager->MovementValue();
    EXPECT_NEAR(move.x, 0.6f, 1e-4f);
    EXPECT_NEAR(move.y, 0.8f, 1e-4f);

    // The right stick is bound as well.
    script->MoveStick(pad, Gamepad::Stick::Left, {});
    // The left stick was put back to zero first, so the value read next can come from the right
    // stick alone.
    script->MoveStick(pad, Gamepad::Stick::Right, {-1.0f, 0.0f});
    Frames();
    move = manager->MovementValue();
    EXPECT_NEAR(move.x, -1.0f, 1e-4f);
    EXPECT_NEAR(move.y, 0.0f, 1e-4f);

    // More gamepad input in Gamepad mode raises nothing.
    script->PressButton(pad, Gamepad::Button::South);
    Frames();
    EXPECT_THAT(changes, ElementsAre(Pair(InputType::UIJoystick, InputType::Gamepad)));
}

TEST_F(InputManagerTest, ModeFollowsTheLastDeviceUsedWithOneEventPerChange)
{
    Start();
    const int pad = script->PlugGamepad();
    Frames();

    script->PressKey(Key::Space);
    // The second frame with the key held and the release after it must not add entries; the final
    // list has one switch for this whole press.
    Frames(2);
    script->ReleaseKey(Key::Space);
    Frames();
    EXPECT_EQ(Mode(), InputType::Keyboard);

    script->PressButton(pad, Gamepad::Button::RightStickPress);
    Frames(2);
    EXPECT_EQ(Mode(), InputType::Gamepad);
    // This release is delivered in the same frame as the mouse press below. It must not pull the
    // mode back to Gamepad or add a pair of its own.
    script->ReleaseButton(pad, Gamepad::Button::RightStickPress);

    script->PressMouseButton();
    Frames();
    script->ReleaseMouseButton();
    Frames();
    EXPECT_EQ(Mode(), InputType::UIJoystick);

    script->SetTrigger(pad, Gamepad::Trigger::Left, 1.0f);
    Frames();
    EXPECT_EQ(Mode(), InputType::Gamepad);

    script->PressKey(Key::Escape);
    Frames();
    EXPECT_EQ(Mode(), InputType::Keyboard);

    // The pairs form a chain: the old mode of each one is the new mode of the one before it. A
    // lost or doubled notification would break it.
    EXPECT_THAT(
        changes,
        ElementsAre(Pair(InputType::UIJoystick, InputType::Keyboard), Pair(InputType::Keyboard, InputType::Gamepad),
                    Pair(InputType::Gamepad, InputType::UIJoystick), Pair(InputType::UIJoystick, InputType::Gamepad),
                    Pair(InputType::Gamepad, InputType::Keyboard)));
}

TEST_F(InputManagerTest, SwitchesAreLogged)
{
    // The capture is in place before the service starts, so it sees the message of each switch.
    LogCapture log;
    Start();
    const int pad = script->PlugGamepad();
    Frames();
    script->PressKey(Key::A);
    Frames();
    script->PressButton(pad, Gamepad::Button::West);
    Frames();
    script->PressMouseButton();
    Frames();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Switching To Keyboard"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Switching To Gamepad"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Switching To UI Joystick"));
}

TEST_F(InputManagerTest, KeyAndTouchInOneFrameEndOnJoystick)
{
    Start();
    script->AddTouchscreen();
    Frames();
    script->PressKey(Key::W);
    script->TouchDown(1, {100.0f, 100.0f});
    // The mode is UIJoystick before and after this frame, so comparing only the two ends would
    // report nothing. Both steps are expected in the list, first to Keyboard and then back.
    Frames();
    EXPECT_EQ(Mode(), InputType::UIJoystick);
    EXPECT_THAT(changes,
                ElementsAre(Pair(InputType::UIJoystick, InputType::Keyboard),
                            Pair(InputType::Keyboard, InputType::UIJoystick)));
}

TEST_F(InputManagerTest, UnpluggingThePadFallsBackToTheJoystick)
{
    const int pad = script->PlugGamepad();
    // Makes the pad known before Start, so the service begins in Gamepad mode and the unplugging
    // is the first change recorded.
    system->Update();
    Start();
    ASSERT_EQ(Mode(), InputType::Gamepad);
    script->UnplugGamepad(pad);
    Frames();
    EXPECT_EQ(Mode(), InputType::UIJoystick);
    EXPECT_THAT(changes, ElementsAre(Pair(InputType::Gamepad, InputType::UIJoystick)));
    // The missing pad must be reported once, not again on later frames.
    Frames(2);
    EXPECT_EQ(changes.size(), 1u);
}

// A key released within the frame leaves the keyboard at rest: not a switch.
TEST_F(InputManagerTest, AKeyTappedWithinOneFrameIsNotASwitch)
{
    Start();
    script->PressKey(Key::W);
    script->ReleaseKey(Key::W);
    Frames();
    EXPECT_EQ(Mode(), InputType::UIJoystick);
    EXPECT_THAT(changes, IsEmpty());
}

TEST_F(InputManagerTest, WithoutAJoystickTheJoystickModeReadsTheMovementAction)
{
    Start();
    script->PressKey(Key::W);
    Frames();
    script->PressMouseButton();
    Frames();
    ASSERT_EQ(Mode(), InputType::UIJoystick);
    EXPECT_EQ(manager->Joystick(), nullptr);
    // W was never released, so the movement action still reads (0, 1) although the mouse press
    // changed the mode.
    EXPECT_EQ(manager->MovementValue(), Vector2(0.0f, 1.0f));
}

TEST_F(InputManagerTest, RemovedListenersHearNothing)
{
    Start();
    int heard = 0;
    // Keep the returned handle: it is what RemoveOnInputChanged needs to find this listener again.
    const auto extra = manager->AddOnInputChanged([&](InputType, InputType) { ++heard; });
    script->PressKey(Key::W);
    Frames();
    manager->RemoveOnInputChanged(extra);
    script->PressMouseButton();
    Frames();
    EXPECT_EQ(heard, 1);
    // The fixture's own listener stays subscribed and gets both switches, while the removed one
    // stopped after the first.
    EXPECT_EQ(changes.size(), 2u);
}

// The mode is kept in the "Input" record; it reaches the save file with the next
// write, and the next start reads it back before choosing afresh.
TEST_F(InputManagerTest, ModeIsKeptInTheInputRecordAndTheSaveFile)
{
    StartSave();
    Start();
    script->PressKey(Key::W);
    Frames();
    ASSERT_EQ(Mode(), InputType::Keyboard);
    EXPECT_EQ(Record()->ActiveInput(), InputType::Keyboard);
    dynamic_cast<Fernhollow::Save::SaveManager*>(Fernhollow::GameController::SaveManager())->ForceSave();

    // A new process on the same data folder.
    TestSupport::ResetGameStatics();
    system.reset();
    // The old input system is gone before its replacement is made, and the changes of the first
    // run are dropped next.
    StartInputSystem();
    changes.clear();
    StartSave(false);
    // Read before Start on purpose, because Start chooses UIJoystick and writes that over the
    // loaded value.
    EXPECT_EQ(Record()->ActiveInput(), InputType::Keyboard);
    Start();
    EXPECT_EQ(Mode(), InputType::UIJoystick);

    // Switch and save again; the JSON of the record holds the integer value.
    const int pad = script->PlugGamepad();
    script->PressButton(pad, Gamepad::Button::North);
    Frames();
    ASSERT_EQ(Mode(), InputType::Gamepad);
    // Gamepad is stored as the number 4, so renumbering InputType would change what existing save
    // files mean.
    EXPECT_EQ(Record()->ToJson().at("activeInput").get<int>(), 4);
    dynamic_cast<Fernhollow::Save::SaveManager*>(Fernhollow::GameController::SaveManager())->ForceSave();
    TestSupport::ResetGameStatics();
    // No input manager is started this time, so the record still shows exactly what the file held.
    StartSave(false);
    EXPECT_EQ(Record()->ActiveInput(), InputType::Gamepad);
}

TEST_F(InputManagerTest, WithoutASaveServiceTheModeStillWorks)
{
    Engine::Core::LogCapture log;
    // Created directly with no save service registered. The mode then lives in the manager alone,
    // and the lack of a record leads to a warning instead of a failure.
    manager = InputManager::CreateService(Fernhollow::Input::Testing::GameAssetPath());
    EXPECT_EQ(manager->ActiveInput(), InputType::UIJoystick);
    script->PressKey(Key::W);
    Frames();
    EXPECT_EQ(manager->ActiveInput(), InputType::Keyboard);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Input mode is not saved: the save service is not available"));
}

TEST_F(InputManagerTest, DisablingTheManagerDisablesTheAsset)
{
    Start();
    manager->SetEnabled(false);
    EXPECT_FALSE(manager->InputAsset()->Enabled());
    manager->SetEnabled(true);
    EXPECT_TRUE(manager->InputAsset()->Enabled());
}

TEST_F(InputManagerTest, DestroyingTheManagerUnregistersIt)
{
    Start();
    Engine::Core::Destroy(manager->GetGameObject());
    // After this frame the accessor must give null and not a pointer to the destroyed manager.
    Frames();
    EXPECT_EQ(dynamic_cast<Fernhollow::Input::InputManager*>(Fernhollow::GameController::InputManager()), nullptr);
    EXPECT_EQ(GameController::InputManager(), nullptr);
}

TEST_F(InputManagerTest, UnusableAssetStopsTheStartBeforeAnythingIsBuilt)
{
    StartSave();
    // Counted after StartSave, so that objects of the save service belong to the baseline. An
    // equal count after the throw shows that no half-built manager object is left behind.
    const std::size_t objects = Engine::Core::World::ObjectCount();
    EXPECT_THROW(InputManager::CreateService(dataFolder / "missing.inputactions.json"), Engine::Core::LoadError);
    EXPECT_EQ(Engine::Core::World::ObjectCount(), objects);
    EXPECT_EQ(GameController::InputManager(), nullptr);
    EXPECT_EQ(dynamic_cast<Fernhollow::Input::InputManager*>(Fernhollow::GameController::InputManager()), nullptr);
}

TEST_F(InputManagerTest, WithoutAPathTheGamesAssetUnderTheContentFolderIsUsed)
{
    // Has to run before the service is created, as it supplies the content folder in which a call
    // without a path looks for the asset.
    Fernhollow::GameScenes::RegisterAll(FERNHOLLOW_CONTENT_DIR);
    StartSave();
    manager = InputManager::CreateService();
    ASSERT_NE(manager->InputAsset(), nullptr);
    EXPECT_EQ(manager->InputAsset()->Asset().Name(), "Input Asset");
}

} // namespace
