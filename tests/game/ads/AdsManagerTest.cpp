// The ads manager over the simulated advertising SDK, in the menu the game
// builds: start-up, a request while loading, a watched, a skipped and a
// failing video, and an interstitial request that shows nothing.

#include "game/menu/MenuTestSupport.h"

#include "game/ads/AdsManager.h"
#include "game/ui/menu/LobbyWindowBehavior.h"

#include <vector>

namespace {

using namespace MenuTesting;
using Fernhollow::Ads::AdsManager;
using Fernhollow::Ads::EnumDefine;
using Failure = Engine::Platform::AdsSimulation::Failure;

class AdsManagerTest : public MenuFixture {
protected:
    static AdsManager* Manager() { return AdsService(); }

    // Asks for a rewarded video and keeps every result the callback hears.
    void Request(EnumDefine::ADSTYPE type = EnumDefine::ADSTYPE::Rewarded)
    {
        Manager()->ShowAds([this](int result) { results.push_back(result); }, {}, type, true);
    }

    void Fail(Failure failure)
    {
        Engine::Platform::AdsSimulation::Settings settings = ads->CurrentSettings();
        settings.failure = failure;
        ads->SetSettings(settings);
    }

    std::vector<int> results;
};

TEST_F(AdsManagerTest, StartsTheSdkOnItsFirstFrameAndPreloadsASecondLater)
{
    OpenMainMenu(1);
    ASSERT_NE(Manager(), nullptr);
    EXPECT_TRUE(ads->IsStarted());
    EXPECT_EQ(ads->AppId(), Manager()->m_AppID);
    EXPECT_TRUE(ads->Debug());
    EXPECT_TRUE(ads->AdultUser());
    EXPECT_TRUE(ads->PersonalizedAds());
    EXPECT_EQ(Manager()->InitCount(), 1);
    EXPECT_FALSE(Manager()->IsShowing());

    // After the preload (1 s of game time, then the SDK's load) a request shows at once.
    Frames(60 + 12);
    Request();
    EXPECT_TRUE(ads->IsShowing()) << "the preloaded video shows without waiting";
    EXPECT_EQ(ads->ShowingPlacement(), Manager()->m_RewardID);
    EXPECT_TRUE(Manager()->IsShowing());
    EXPECT_GT(Manager()->TimeCount(), 1.0f) << "counts game time";
}

TEST_F(AdsManagerTest, ARequestWhileLoadingShowsTheVideoOnceItHasLoaded)
{
    OpenMainMenu(2);
    Request();
    EXPECT_FALSE(ads->IsShowing()) << "nothing loaded yet";
    ASSERT_TRUE(FramesUntil([this] { return ads->IsShowing(); }, 30));
    EXPECT_TRUE(results.empty());
}

TEST_F(AdsManagerTest, EachWayAVideoEndsReachesTheCallback)
{
    struct Case {
        const char* name;
        Failure failure;
        bool skip;
        std::vector<int> expected;
    };
    const Case cases[] = {
        // Watched to the end: the reward, then the close.
        {"watched", Failure::None, false, {1, 0}},
        {"closed early", Failure::None, true, {0}},
        {"cannot play", Failure::Play, false, {0}},
    };
    OpenMainMenu(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fail(c.failure);
        results.clear();
        Request();
        if (c.skip) {
            ASSERT_TRUE(FramesUntil([this] { return ads->IsShowing(); }, 30));
            ads->Skip();
        }
        ASSERT_TRUE(FramesUntil([&] { return results.size() >= c.expected.size(); }, 150));
        // Nothing more arrives, and nothing opens by itself while the next one preloads.
        EXPECT_FALSE(FramesUntil([this] { return ads->IsShowing(); }, 120)) << "a video reopened";
        EXPECT_EQ(results, c.expected);
        EXPECT_FALSE(Manager()->IsShowing());
    }
}

TEST_F(AdsManagerTest, AVideoThatCannotLoadEndsTheRequestWithNothing)
{
    // Failing from the start: the preload fails too, before anyone asks.
    Fail(Failure::Load);
    OpenMainMenu(2);
    Request();
    ASSERT_TRUE(FramesUntil([this] { return !results.empty(); }, 60));
    EXPECT_FALSE(FramesUntil([this] { return ads->IsShowing(); }, 120));
    EXPECT_EQ(results, std::vector<int>{0});
    EXPECT_FALSE(Manager()->IsShowing());
}

TEST_F(AdsManagerTest, AnInterstitialRequestShowsNothing)
{
    OpenMainMenu(2);
    Request(EnumDefine::ADSTYPE::Interstitial);
    // Across the preload and well beyond: no video, no result.
    EXPECT_FALSE(FramesUntil([this] { return ads->IsShowing(); }, 180));
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(Manager()->IsShowing()) << "the request stays in progress";
    EXPECT_TRUE(Manager()->IsLoaded(EnumDefine::ADSTYPE::Interstitial));
}

TEST_F(AdsManagerTest, OnlyTheFirstManagerIsRegisteredAndItOutlivesTheMenu)
{
    OpenMainMenu(2);
    AdsManager* first = Manager();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Fernhollow::GameController::AdsManager(), first);
    auto* second = Engine::Core::GameObject::Create("Second Ads Manager")->AddComponent<AdsManager>();
    Frames(2);
    EXPECT_EQ(Manager(), first);
    EXPECT_NE(Manager(), second);
    EXPECT_EQ(first->InitCount(), 1);
    EXPECT_EQ(ads->StartCount(), 1) << "the copy started nothing";
    Click(menu.lobby->playButton);
    ASSERT_TRUE(FramesUntil(InGame));
    EXPECT_EQ(Manager(), first) << "it survives the scene change";
}

} // namespace
