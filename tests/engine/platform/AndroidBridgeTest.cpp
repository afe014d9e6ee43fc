/*
 * Checks the process-wide bridge to the phone's vibrator through its desktop and its scripted
 * implementation. The first two tests reach it through AndroidBridge::Current(), which SetCurrent
 * switches, while the third builds scripted bridges directly and leaves the current one alone. The
 * current bridge is shared static state, so a test that depends on it sets it first, and the test
 * that installs a scripted bridge ends by passing null.
 */
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/AndroidBridgeDesktop.h"
#include "engine/platform/AndroidBridgeScripted.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace Engine::Platform;

TEST(AndroidBridge, TheDesktopHasNoVibratorAndDeclinesEveryPulse)
{
    // Null selects the desktop bridge, so Current() still has an object to return a reference to.
    AndroidBridge::SetCurrent(nullptr);
    AndroidBridge& bridge = AndroidBridge::Current();
    EXPECT_NE(dynamic_cast<AndroidBridgeDesktop*>(&bridge), nullptr);
    EXPECT_FALSE(bridge.HasVibrator());
    EXPECT_EQ(bridge.SdkVersion(), 0);
    EXPECT_EQ(bridge.ApplicationContext(), nullptr);
    const std::int64_t timings[] = {0, 100};
    const int amplitudes[] = {0, 255};
    EXPECT_FALSE(bridge.Vibrate(100));
    EXPECT_FALSE(bridge.Vibrate(100, 128));
    EXPECT_FALSE(bridge.Vibrate(timings, amplitudes, -1));
    bridge.Cancel();
}

TEST(AndroidBridge, ScriptedBridgeReplacesTheCurrentOneAndRecordsPulses)
{
    auto phone = std::make_shared<AndroidBridgeScripted>(true, 30);
    AndroidBridge::SetCurrent(phone);
    AndroidBridge& bridge = AndroidBridge::Current();
    EXPECT_EQ(&bridge, phone.get());
    EXPECT_TRUE(bridge.HasVibrator());
    EXPECT_EQ(bridge.SdkVersion(), 30);

    const std::int64_t timings[] = {0, 80, 40, 80};
    const int amplitudes[] = {0, 200, 0, 100};
    EXPECT_TRUE(bridge.Vibrate(150));
    EXPECT_TRUE(bridge.Vibrate(80, 102));
    EXPECT_TRUE(bridge.Vibrate(timings, amplitudes, -1));
    bridge.Cancel();

    // The test kept its own shared pointer, so it can read the recording after driving the bridge
    // through the base reference.
    const auto& calls = phone->Calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, AndroidBridgeScripted::CallKind::Legacy);
    EXPECT_EQ(calls[0].milliseconds, 150);
    EXPECT_EQ(calls[1].kind, AndroidBridgeScripted::CallKind::OneShot);
    EXPECT_EQ(calls[1].milliseconds, 80);
    EXPECT_EQ(calls[1].amplitude, 102);
    EXPECT_EQ(calls[2].kind, AndroidBridgeScripted::CallKind::Waveform);
    EXPECT_EQ(calls[2].timings, (std::vector<std::int64_t>{0, 80, 40, 80}));
    EXPECT_EQ(calls[2].amplitudes, (std::vector<int>{0, 200, 0, 100}));
    EXPECT_EQ(calls[3].kind, AndroidBridgeScripted::CallKind::Cancel);
    AndroidBridge::SetCurrent(nullptr);
    EXPECT_FALSE(AndroidBridge::Current().HasVibrator());
}

TEST(AndroidBridge, ScriptedBridgeRejectsWhatAndroidRejects)
{
    AndroidBridgeScripted phone(true, 33);
    struct Case {
        const char* what;
        std::int64_t ms;
        // Accepted amplitudes are 1 to 255 plus DEFAULT_AMPLITUDE, and the duration has to be
        // above zero.
        int amplitude;
        bool accepted;
    };
    for (const Case c : {Case{"lowest amplitude", 10, 1, true}, Case{"highest amplitude", 10, 255, true},
                         Case{"default amplitude", 10, AndroidBridge::DEFAULT_AMPLITUDE, true},
                         Case{"amplitude zero", 10, 0, false}, Case{"amplitude 256", 10, 256, false},
                         Case{"zero duration", 0, 100, false}, Case{"negative duration", -5, 100, false}}) {
        SCOPED_TRACE(c.what);
        // Clearing first makes the count below belong to this case alone: 1 if accepted, 0 if
        // refused, because a refused pulse is not recorded.
        phone.ClearCalls();
        EXPECT_EQ(phone.Vibrate(c.ms, c.amplitude), c.accepted);
        EXPECT_EQ(phone.Calls().size(), c.accepted ? 1u : 0u);
    }
    const std::int64_t timings[] = {0, 50};
    const int amplitudes[] = {0, 50};
    const int tooFew[] = {0};
    EXPECT_FALSE(phone.Vibrate(timings, tooFew, -1));
    // The last argument is the index to repeat from, or -1 for no repeat. With two timings, 2 lies
    // one past the end and is refused, while 1 is the last valid index.
    EXPECT_FALSE(phone.Vibrate(timings, amplitudes, 2));
    EXPECT_TRUE(phone.Vibrate(timings, amplitudes, 1));

    // Before API 26 there is no VibrationEffect: only the plain duration call works.
    phone.SetSdkVersion(25);
    EXPECT_FALSE(phone.Vibrate(100, 128));
    EXPECT_FALSE(phone.Vibrate(timings, amplitudes, -1));
    EXPECT_TRUE(phone.Vibrate(100));

    // A failing service and a phone without a vibrator decline everything.
    phone.SetFailing(true);
    // The same call succeeded just above, so this refusal comes from SetFailing and not from the
    // SDK level.
    EXPECT_FALSE(phone.Vibrate(100));
    AndroidBridgeScripted noMotor(false, 33);
    EXPECT_FALSE(noMotor.HasVibrator());
    EXPECT_FALSE(noMotor.Vibrate(100, 128));
    noMotor.Cancel();
    EXPECT_TRUE(noMotor.Calls().empty());
}
