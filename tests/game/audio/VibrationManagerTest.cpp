/*
 * Checks where a vibration request ends up: as a recorded call on a scripted phone, as motor
 * levels on a scripted gamepad, or nowhere. The fixture installs the phone bridge, save manager
 * and input service before a manager is created, and the input mode then decides between phone and
 * gamepad. Phone pulses carry their own duration and are checked straight away, while gamepad
 * pulses have to be switched off later, so those tests step frames past the expected end. Each
 * test sets up its bridge, SDK version or stored save before MakeManager, whose single frame gives
 * the manager its record and handler.
 */
#include "AudioTestSupport.h"
#include "game/run/GameController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/platform/AndroidBridgeDesktop.h"
#include "engine/platform/AndroidBridgeScripted.h"
#include "engine/time/Clock.h"
#include "game/audio/AndroidVibrationHandler.h"
#include "game/audio/VibrationManager.h"
#include "game/easing/EasingManager.h"
#include "game/save/VibrationSave.h"

#include <functional>
#include <memory>

using namespace AudioTesting;
using Engine::Platform::AndroidBridge;
using Engine::Platform::AndroidBridgeScripted;
using CallKind = Engine::Platform::AndroidBridgeScripted::CallKind;
using Fernhollow::GameController;
using Fernhollow::Input::InputType;
using Fernhollow::Vibration::AndroidVibrationHandler;
using Fernhollow::Vibration::VibrationManager;
using Fernhollow::Vibration::VibrationSave;

namespace {

class VibrationTest : public CleanWorld {
protected:
    void SetUp() override
    {
        // The reset comes first so that the services registered below are added to clean statics.
        CleanWorld::SetUp();
        // The 33 is the SDK version that the vibration handler reports back.
        phone = std::make_shared<AndroidBridgeScripted>(true, 33);
        AndroidBridge::SetCurrent(phone);
        // The save and input services are registered by address. They are fixture members, so they
        // live until after TearDown has run.
        GameController::RegisterSaveManager(&saves);
        GameController::RegisterInputManager(&input);
        Engine::Core::GameObject::Create("Easing")->AddComponent<Fernhollow::Easing::EasingManager>();
    }

    void TearDown() override
    {
        CleanWorld::TearDown();
        AndroidBridge::SetCurrent(nullptr);
        inputSystem.reset();
        // The time scale is global, so a value of zero left behind by a pause test would carry
        // over into the next test.
        Engine::Time::Clock::SetTimeScale(1.0f);
    }

    // The manager after its first frame, when it has its record and its handler.
    VibrationManager* MakeManager()
    {
        auto* manager = Engine::Core::GameObject::Create("Vibration")->AddComponent<VibrationManager>();
        Frames(1);
        return manager;
    }

    Engine::Input::Gamepad* PlugGamepad()
    {
        auto backend = std::make_unique<Engine::Input::ScriptedInputBackend>(false);
        // The raw pointer is taken before ownership moves into the input system. It stays valid
        // only while inputSystem lives, which ends in TearDown.
        script = backend.get();
        inputSystem = std::make_unique<Engine::Input::InputSystem>(std::move(backend));
        inputSystem->MakeActive();
        pad = script->PlugGamepad();
        // The update runs after plugging in and before the pad is fetched, so the input system has
        // processed the new device by the time a test uses it.
        inputSystem->Update();
        return script->GamepadOf(pad);
    }

    std::shared_ptr<AndroidBridgeScripted> phone;
    MemorySaveManager saves;
    FixedInputManager input;
    std::unique_ptr<Engine::Input::InputSystem> inputSystem;
    // Null until PlugGamepad runs, so a test must call that before reading rumbles.
    Engine::Input::ScriptedInputBackend* script = nullptr;
    int pad = 0;
};

// --- The phone -----------------------------------------------------------------

struct PulseCase {
    const char* name;
    std::function<void(VibrationManager&)> pulse;
    std::int64_t milliseconds;
    int amplitude;
    friend void PrintTo(const PulseCase& c, std::ostream* os) { *os << c.name; }
};

class Pulses : public VibrationTest, public ::testing::WithParamInterface<PulseCase> {};

TEST_P(Pulses, ReachTheVibratorAsAOneShotEffect)
{
    VibrationManager* manager = MakeManager();
    GetParam().pulse(*manager);
    // This has to be fatal, because the next line indexes the first call. It also proves that one
    // request produces exactly one effect.
    ASSERT_EQ(phone->Calls().size(), 1u);
    const auto& call = phone->Calls()[0];
    EXPECT_EQ(call.kind, CallKind::OneShot);
    EXPECT_EQ(call.milliseconds, GetParam().milliseconds);
    EXPECT_EQ(call.amplitude, GetParam().amplitude);
}

// Durations go in as seconds and come out as milliseconds, so 0.25 becomes 250. Medium has
// intensity 0.6, as the gamepad test reads from the motors, and reaches the phone as 153. Zero or
// negative intensity still sends a pulse, at amplitude 1; only the duration or the enabled switch
// can suppress it.
INSTANTIATE_TEST_SUITE_P(
    Presets, Pulses,
    ::testing::Values(PulseCase{"Light", [](VibrationManager& m) { m.LightVibration(); }, 80, 102},
                      PulseCase{"Medium", [](VibrationManager& m) { m.MediumVibration(); }, 100, 153},
                      PulseCase{"Strong", [](VibrationManager& m) { m.StrongVibration(); }, 150, 255},
                      // Intensity is clamped to 0..1, then mapped onto 1..255.
                      PulseCase{"IntensityAboveOne", [](VibrationManager& m) { m.Vibrate(0.5f, 1.5f); }, 500, 255},
                      PulseCase{"NegativeIntensity", [](VibrationManager& m) { m.Vibrate(0.5f, -1.0f); }, 500, 1},
                      PulseCase{"HalfIntensity", [](VibrationManager& m) { m.Vibrate(0.5f, 0.5f); }, 500, 128},
                      PulseCase{"ZeroIntensity", [](VibrationManager& m) { m.Vibrate(0.25f, 0.0f); }, 250, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VibrationTest, PhonesBeforeVibrationEffectsGetAPlainTimedVibration)
{
    // The version is set before the manager exists, since the manager gets its handler during its
    // first frame.
    phone->SetSdkVersion(25);
    VibrationManager* manager = MakeManager();
    manager->MediumVibration();
    ASSERT_EQ(phone->Calls().size(), 1u);
    EXPECT_EQ(phone->Calls()[0].kind, CallKind::Legacy);
    // Only the duration is checked here. Medium keeps its 100 ms on the older call.
    EXPECT_EQ(phone->Calls()[0].milliseconds, 100);
}

TEST_F(VibrationTest, NothingIsSentWhenDisabledOrForAnEmptyDuration)
{
    VibrationManager* manager = MakeManager();
    // Full intensity is used with a zero and then a negative duration, so the duration alone must
    // be what stops the call.
    manager->Vibrate(0.0f, 1.0f);
    manager->Vibrate(-0.2f, 1.0f);
    EXPECT_TRUE(phone->Calls().empty());

    manager->SetVibrationEnabled(false);
    manager->LightVibration();
    manager->StrongVibration();
    EXPECT_TRUE(phone->Calls().empty());

    manager->SetVibrationEnabled(true);
    manager->LightVibration();
    // Exactly one call shows that the two pulses requested while disabled were dropped, not queued
    // until vibration came back on.
    EXPECT_EQ(phone->Calls().size(), 1u);
}

TEST_F(VibrationTest, VibrationIsSwitchedOnAtEveryStartWhateverWasStored)
{
    // False is stored before the manager starts, so the checks below prove that starting
    // overwrites the record as well as the manager's own state.
    saves.database.GetSave<VibrationSave>("Vibration").SetIsVibrationEnabled(false);
    VibrationManager* manager = MakeManager();
    EXPECT_TRUE(manager->IsVibrationEnabled());
    EXPECT_TRUE(saves.database.GetSave<VibrationSave>("Vibration").IsVibrationEnabled());

    // After the start, the setter writes through to the save record, so the two stay in step.
    manager->SetVibrationEnabled(false);
    EXPECT_FALSE(saves.database.GetSave<VibrationSave>("Vibration").IsVibrationEnabled());
}

TEST_F(VibrationTest, AMissingOrFailingVibratorNeverStopsTheGame)
{
    Engine::Platform::AndroidBridgeDesktop desktop;
    AndroidVibrationHandler noVibrator(desktop);
    EXPECT_FALSE(noVibrator.HasVibrationService());
    EXPECT_FALSE(noVibrator.Vibrate(0.1f, 1.0f));

    AndroidBridgeScripted failing(true, 33);
    AndroidVibrationHandler handler(failing);
    ASSERT_TRUE(handler.HasVibrationService());
    EXPECT_EQ(handler.SdkVersion(), 33);
    EXPECT_TRUE(handler.Vibrate(0.1f, 1.0f));
    // The failure is switched on after the handler has found its service, so it occurs in the call
    // itself. The handler must report it by returning false.
    failing.SetFailing(true);
    EXPECT_FALSE(handler.Vibrate(0.1f, 1.0f));

    // The manager on a desktop: asked to vibrate, it quietly does nothing.
    AndroidBridge::SetCurrent(std::make_shared<Engine::Platform::AndroidBridgeDesktop>());
    VibrationManager* manager = MakeManager();
    manager->StrongVibration();
    // The handler exists even without a vibrator, so callers can still use it and get false back.
    EXPECT_FALSE(manager->Handler().Vibrate(0.1f, 1.0f));
}

TEST_F(VibrationTest, RegistersOnceAndADuplicateRemovesItself)
{
    VibrationManager* first = MakeManager();
    EXPECT_EQ(GameController::VibrationManager(), first);
    auto* second = Engine::Core::GameObject::Create("Vibration 2")->AddComponent<VibrationManager>();
    (void)second;
    // The duplicate gets one frame to run its startup, after which the registration must still
    // point at the first manager.
    Frames(1);
    EXPECT_EQ(GameController::VibrationManager(), first);
    EXPECT_EQ(dynamic_cast<Fernhollow::Vibration::VibrationManager*>(Fernhollow::GameController::VibrationManager()),
              first);
    first->LightVibration();
    // A single call shows that the first manager still works and that the duplicate adds no second
    // pulse.
    EXPECT_EQ(phone->Calls().size(), 1u);
    Engine::Core::DestroyImmediate(first->GetGameObject());
    // No frame runs after the immediate destruction, so the manager must clear its registration
    // while being destroyed. Otherwise the controller would keep a dangling pointer.
    EXPECT_EQ(GameController::VibrationManager(), nullptr);
}

// --- The gamepad -------------------------------------------------------------------

TEST_F(VibrationTest, InGamepadModeTheGamepadRumblesInsteadOfThePhone)
{
    Engine::Input::Gamepad* gamepad = PlugGamepad();
    ASSERT_NE(gamepad, nullptr);
    input.mode = InputType::Gamepad;
    VibrationManager* manager = MakeManager();

    manager->MediumVibration();
    // The gamepad replaces the phone rather than joining it.
    EXPECT_TRUE(phone->Calls().empty());
    EXPECT_FLOAT_EQ(gamepad->LowFrequencyMotor(), 0.6f);
    EXPECT_FLOAT_EQ(gamepad->HighFrequencyMotor(), 0.6f);
    ASSERT_FALSE(script->Rumbles(pad).empty());
    EXPECT_FLOAT_EQ(script->Rumbles(pad).back().low, 0.6f);

    Frames(4); // 0.067 s of the 0.1 s pulse
    EXPECT_FLOAT_EQ(gamepad->LowFrequencyMotor(), 0.6f);
    // Eight frames make 0.133 s, past the 0.1 s end, so both motors must be back at zero.
    Frames(4);
    EXPECT_FLOAT_EQ(gamepad->LowFrequencyMotor(), 0.0f);
    EXPECT_FLOAT_EQ(gamepad->HighFrequencyMotor(), 0.0f);
}

TEST_F(VibrationTest, ASecondPulseKeepsTheGamepadRumblingUntilItsOwnEnd)
{
    Engine::Input::Gamepad* gamepad = PlugGamepad();
    input.mode = InputType::Gamepad;
    VibrationManager* manager = MakeManager();

    manager->Vibrate(0.1f, 0.5f);
    Frames(3); // 0.05 s
    // This pulse starts at 0.05 s and lasts 0.15 s, so it ends at 0.2 s. The first pulse's stop,
    // due at 0.1 s, must not silence it.
    manager->Vibrate(0.15f, 0.8f);
    Frames(4); // 0.117 s: past the first pulse's end
    EXPECT_FLOAT_EQ(gamepad->LowFrequencyMotor(), 0.8f);
    Frames(3); // 0.167 s: still inside the second pulse (ends at 0.2 s)
    EXPECT_FLOAT_EQ(gamepad->LowFrequencyMotor(), 0.8f);
    // Fourteen frames in total make 0.233 s, beyond the second pulse's end.
    Frames(4);
    EXPECT_FLOAT_EQ(gamepad->LowFrequencyMotor(), 0.0f);
}

TEST_F(VibrationTest, APauseRightAfterAPulseKeepsTheGamepadRumblingUntilPlayResumes)
{
    Engine::Input::Gamepad* gamepad = PlugGamepad();
    input.mode = InputType::Gamepad;
    VibrationManager* manager = MakeManager();

    manager->StrongVibration();
    Engine::Time::Clock::SetTimeScale(0.0f);
    // Thirty frames would be 0.5 s at normal speed, well over the 0.15 s pulse. The motors stay on
    // because the pulse is timed in scaled time, which stands still here.
    Frames(30);
    EXPECT_FLOAT_EQ(gamepad->LowFrequencyMotor(), 1.0f);
    Engine::Time::Clock::SetTimeScale(1.0f);
    // This runs 13 frames, about 0.217 s, enough for the whole pulse to elapse after the pause.
    Seconds(0.2);
    EXPECT_FLOAT_EQ(gamepad->LowFrequencyMotor(), 0.0f);
}

TEST_F(VibrationTest, GamepadModeWithoutAGamepadOrWithVibrationOffDoesNothing)
{
    input.mode = InputType::Gamepad;
    VibrationManager* manager = MakeManager();
    manager->StrongVibration(); // no input system, no pad
    // With no gamepad to rumble, the request is dropped and does not fall back to the phone.
    EXPECT_TRUE(phone->Calls().empty());

    Engine::Input::Gamepad* gamepad = PlugGamepad();
    // The gamepad is now present, so the disabled switch is the only thing left to keep it still.
    manager->SetVibrationEnabled(false);
    manager->StrongVibration();
    EXPECT_TRUE(script->Rumbles(pad).empty());
    EXPECT_FLOAT_EQ(gamepad->LowFrequencyMotor(), 0.0f);
    EXPECT_TRUE(phone->Calls().empty());
}

TEST_F(VibrationTest, KeyboardModeVibratesThePhoneEvenWithAGamepadPlugged)
{
    Engine::Input::Gamepad* gamepad = PlugGamepad();
    // The input mode picks the device, not the presence of a gamepad, so the plugged pad must stay
    // silent.
    input.mode = InputType::Keyboard;
    VibrationManager* manager = MakeManager();
    manager->LightVibration();
    EXPECT_EQ(phone->Calls().size(), 1u);
    EXPECT_TRUE(script->Rumbles(pad).empty());
    EXPECT_FLOAT_EQ(gamepad->LowFrequencyMotor(), 0.0f);
}

} // namespace
