/*
 * Drives the ad simulation by hand through load, show, click, skip and failure, and compares the
 * notifications a listener receives with an exact ordered list. Load and Show only make requests;
 * their outcome is told during a later Tick, so tests tick, if only by zero seconds, before they
 * read the events. The fixture uses a load of one second and a video of five. The last test
 * instead reaches the shared instance through the frame loop's hooks.
 */
#include "engine/platform/AdsSimulation.h"
#include "engine/core/FrameHooks.h"
#include "engine/platform/AdsRewardedAd.h"
#include "engine/platform/AdsRewardedAdListener.h"
#include "engine/platform/AdsSdk.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Engine::Platform;

namespace {

// Writes down every notification as text, in order.
class RecordingListener : public AdsRewardedAdListener {
public:
    std::vector<std::string> events;
    std::function<void()> onLoaded;

    void OnRewardedAdLoaded(const std::string& placementId) override
    {
        events.push_back("loaded " + placementId);
        // The event is recorded before the hook runs, so whatever the hook sets off is listed
        // after it. Calling an empty std::function would throw, hence the check.
        if (onLoaded) {
            onLoaded();
        }
    }
    void OnRewardedAdExposure() override { events.push_back("exposure"); }
    void OnRewardedAdClicked() override { events.push_back("clicked"); }
    void OnRewardedAdRewarded(const std::string& transactionId) override
    {
        events.push_back("reward");
        // Kept out of the event text so that the exact list comparisons do not depend on the id.
        lastTransaction = transactionId;
    }
    void OnRewardedAdClosed() override { events.push_back("closed"); }
    void OnRewardedAdLoadFailed(int code, const std::string& message) override
    {
        events.push_back("load failed " + std::to_string(code) + " " + message);
    }
    void OnRewardedAdPlayFailed(const std::string& error) override { events.push_back("play failed " + error); }
    void OnRewardedAdVideoComplete() override { events.push_back("complete"); }

    std::string lastTransaction;
};

using Events = std::vector<std::string>;

class AdsSimulationTest : public ::testing::Test {
protected:
    AdsSimulationTest()
    {
        AdsSimulation::Settings settings;
        settings.loadSeconds = 1.0f;
        settings.videoSeconds = 5.0f;
        sdk = std::make_unique<AdsSimulation>(settings);
        sdk->SetDebug(true);
        sdk->SetAdultUser(true);
        sdk->SetPersonalizedAds(true);
        // EXPECT rather than ASSERT, because ASSERT returns from the function and cannot be used
        // in a constructor.
        EXPECT_TRUE(sdk->Start(nullptr, "app-123"));
        ad = sdk->CreateRewardedAd("reward-1", listener);
    }

    // Real time in 0.1 s frames.
    void Run(float seconds)
    {
        // Adding 0.5 rounds to the nearest frame count, so a product just under a whole number
        // does not lose a frame: 2.9 s gives 29 ticks.
        for (int i = 0; i < static_cast<int>(seconds * 10.0f + 0.5f); ++i) {
            sdk->Tick(0.1f);
        }
    }

    // Members are destroyed in reverse order, so the ad goes before the simulation that created
    // it.
    std::unique_ptr<AdsSimulation> sdk;
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
    std::shared_ptr<AdsRewardedAd> ad;
};

} // namespace

TEST_F(AdsSimulationTest, AWatchedVideoReportsItsNotificationsInOrder)
{
    EXPECT_TRUE(sdk->Debug());
    EXPECT_TRUE(sdk->AdultUser());
    EXPECT_TRUE(sdk->PersonalizedAds());
    EXPECT_EQ(sdk->AppId(), "app-123");
    EXPECT_EQ(ad->PlacementId(), "reward-1");

    ad->Load();
    Run(0.5f);
    EXPECT_FALSE(ad->IsReady());
    EXPECT_TRUE(listener->events.empty());
    // 1.1 s in total, a frame past the load time, so rounding in the summed 0.1 s steps cannot
    // decide the result.
    Run(0.6f);
    EXPECT_TRUE(ad->IsReady());
    EXPECT_EQ(listener->events, (Events{"loaded reward-1"}));

    ad->Show();
    EXPECT_EQ(listener->events.size(), 1u) << "nothing is told from inside Show";
    EXPECT_TRUE(sdk->IsShowing());
    EXPECT_EQ(sdk->ShowingPlacement(), "reward-1");
    EXPECT_FLOAT_EQ(sdk->SecondsLeft(), 5.0f);
    // A zero tick delivers what is waiting without using up any of the video.
    sdk->Tick(0.0f);
    EXPECT_EQ(listener->events, (Events{"loaded reward-1", "exposure"}));

    Run(2.0f);
    EXPECT_NEAR(sdk->SecondsLeft(), 3.0f, 1e-4f);
    sdk->Click();
    // 4.9 of 5 seconds: the click neither ended the video nor earned anything. The next 0.2 s
    // cross the end.
    Run(2.9f);
    EXPECT_TRUE(sdk->IsShowing());
    EXPECT_EQ(listener->events, (Events{"loaded reward-1", "exposure", "clicked"}));
    Run(0.2f);
    EXPECT_FALSE(sdk->IsShowing());
    EXPECT_EQ(sdk->SecondsLeft(), 0.0f);
    EXPECT_EQ(listener->events, (Events{"loaded reward-1", "exposure", "clicked", "reward", "closed", "complete"}));
    EXPECT_FALSE(listener->lastTransaction.empty());
    // A shown ad is spent.
    EXPECT_FALSE(ad->IsReady());
}

TEST_F(AdsSimulationTest, ForcedLoadFailureReportsTheFailureOnly)
{
    // This is a copy, so the changes take effect only through SetSettings.
    auto settings = sdk->CurrentSettings();
    settings.failure = AdsSimulation::Failure::Load;
    settings.loadFailureCode = 3;
    settings.loadFailureMessage = "no fill";
    sdk->SetSettings(settings);
    ad->Load();
    Run(2.0f);
    EXPECT_FALSE(ad->IsReady());
    EXPECT_EQ(listener->events, (Events{"load failed 3 no fill"}));

    // Showing what never loaded fails too.
    ad->Show();
    sdk->Tick(0.0f);
    EXPECT_FALSE(sdk->IsShowing());
    EXPECT_EQ(listener->events.back(), "play failed The ad has not been loaded");
}

TEST_F(AdsSimulationTest, ForcedPlayFailureReportsTheFailureWithoutAVideo)
{
    auto settings = sdk->CurrentSettings();
    settings.failure = AdsSimulation::Failure::Play;
    sdk->SetSettings(settings);
    ad->Load();
    Run(1.0f);
    ASSERT_TRUE(ad->IsReady());
    ad->Show();
    EXPECT_FALSE(sdk->IsShowing());
    // Longer than the whole video, so a reward or close wrongly scheduled by the failed Show would
    // turn up in the list.
    Run(6.0f);
    EXPECT_EQ(listener->events,
              (Events{"loaded reward-1", "play failed " + sdk->CurrentSettings().playFailureMessage}));
}

TEST_F(AdsSimulationTest, SkippingClosesWithoutReward)
{
    ad->Load();
    Run(1.0f);
    ad->Show();
    Run(1.0f);
    // The video is gone as soon as Skip returns, while the close is read after further ticks.
    // Running past the full five seconds shows that no reward follows.
    sdk->Skip();
    EXPECT_FALSE(sdk->IsShowing());
    Run(6.0f);
    EXPECT_EQ(listener->events, (Events{"loaded reward-1", "exposure", "closed"}));
}

TEST_F(AdsSimulationTest, AShowRequestedFromTheLoadedNotificationPlays)
{
    // The game's flow when the player asks before the preload is done.
    listener->onLoaded = [this] { ad->Show(); };
    ad->Load();
    Run(1.0f);
    EXPECT_TRUE(sdk->IsShowing());
    EXPECT_EQ(listener->events, (Events{"loaded reward-1", "exposure"}));
    listener->onLoaded = nullptr;
    Run(5.0f);
    // Loaded, exposure, reward, closed and complete.
    EXPECT_EQ(listener->events.size(), 5u);
}

TEST_F(AdsSimulationTest, LoadingTwiceOrAfterLoadingSaysLoadedOncePerRequest)
{
    ad->Load();
    ad->Load(); // already loading: one load
    Run(1.0f);
    ad->Load(); // already loaded: told again right away
    sdk->Tick(0.0f);
    // Three requests give two notifications: the first two calls share one load, and the third is
    // answered by the zero tick.
    EXPECT_EQ(listener->events, (Events{"loaded reward-1", "loaded reward-1"}));
}

TEST_F(AdsSimulationTest, OnlyOneVideoAtATime)
{
    auto otherListener = std::make_shared<RecordingListener>();
    auto other = sdk->CreateRewardedAd("reward-2", otherListener);
    ad->Load();
    other->Load();
    Run(1.0f);
    ad->Show();
    // The second Show is refused, not queued, and the first video carries on.
    other->Show();
    sdk->Tick(0.0f);
    EXPECT_EQ(otherListener->events, (Events{"loaded reward-2", "play failed Another ad is showing"}));
    EXPECT_EQ(sdk->ShowingPlacement(), "reward-1");
}

TEST_F(AdsSimulationTest, ADroppedAdHearsNothingAndTakesItsVideoAway)
{
    ad->Load();
    Run(1.0f);
    ad->Show();
    // The exposure from Show is still waiting at this point and must be dropped with the ad. The
    // fixture keeps its own reference to the listener, so the events can still be read.
    ad.reset();
    Run(6.0f);
    EXPECT_FALSE(sdk->IsShowing());
    EXPECT_EQ(listener->events, (Events{"loaded reward-1"}));
}

TEST(AdsSimulation, LoadingBeforeStartFails)
{
    AdsSimulation sdk;
    auto listener = std::make_shared<RecordingListener>();
    auto ad = sdk.CreateRewardedAd("r", listener);
    EXPECT_FALSE(sdk.IsStarted());
    EXPECT_FALSE(sdk.Start(nullptr, ""));
    ad->Load();
    sdk.Tick(2.0f);
    ASSERT_EQ(listener->events.size(), 1u);
    // Only the start of the text is compared, which pins the code 1 but leaves the message's
    // wording free.
    EXPECT_EQ(listener->events[0].rfind("load failed 1", 0), 0u);
    EXPECT_TRUE(sdk.Start(nullptr, "app"));
    EXPECT_TRUE(sdk.Start(nullptr, "app"));
    // Two, although Start was called three times: the call that returned false is not counted.
    EXPECT_EQ(sdk.StartCount(), 2);
}

TEST(AdsSimulation, TheSharedInstanceRunsOnRealTimeInTheFrameLoop)
{
    using Engine::Core::FrameHooks;
    using Engine::Core::FramePhase;
    using Engine::Time::Clock;
    // Clears any instance left by another test, so SharedInstance has to supply one itself; the
    // checks below need it to be a simulation and the same object on each call.
    AdsSdk::SetSharedInstance(nullptr);
    Clock::Reset();
    AdsSdk& shared = AdsSdk::SharedInstance();
    EXPECT_EQ(&shared, &AdsSdk::SharedInstance());
    auto* simulation = dynamic_cast<AdsSimulation*>(&shared);
    ASSERT_NE(simulation, nullptr);

    shared.Start(nullptr, "app");
    auto listener = std::make_shared<RecordingListener>();
    auto ad = shared.CreateRewardedAd("r", listener);
    ad->Load();
    // Game time is stopped (a window is open); the ad still loads and plays.
    Clock::SetTimeScale(0.0f);
    auto frame = [] {
        // The clock must take the frame's time before the Input hooks run, as nothing here calls
        // Tick directly.
        Clock::BeginFrame(0.05f);
        FrameHooks::Run(FramePhase::Input);
    };
    // 21 frames of 0.05 s make 1.05 s of real time, and the 101 frames below allow 5.05 s. That
    // second loop stops in the frame that ends the video, so the closing notifications must arrive
    // within that same frame.
    for (int i = 0; i < 21; ++i) {
        frame();
    }
    EXPECT_TRUE(ad->IsReady());
    ad->Show();
    for (int i = 0; i < 101 && simulation->IsShowing(); ++i) {
        frame();
    }
    EXPECT_EQ(listener->events, (Events{"loaded r", "exposure", "reward", "closed", "complete"}));

    // Both are global, so the stopped time scale and this instance would otherwise carry over into
    // later tests.
    AdsSdk::SetSharedInstance(nullptr);
    Clock::Reset();
}
