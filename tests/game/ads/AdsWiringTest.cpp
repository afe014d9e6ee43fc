// The ads service as the shipped game's start-up wires it: the lobby's
// ad-for-gold button and the privacy prompt reach whatever the game controller
// holds under ads (the game's own manager, or a double registered before the
// start), and the simulated video speaks the language chosen in the settings.

#include "game/ads/GameStartFixture.h"

#include "engine/ui/Image.h"
#include "game/ads/AdsManager.h"
#include "game/localization/Strings.h"
#include "game/meta/currencies/CurrencyScreenIndicatorBehavior.h"
#include "game/save/LanguageSave.h"
#include "game/ui/menu/LanguageRow.h"
#include "game/ui/menu/LobbyWindowBehavior.h"
#include "game/ui/menu/SettingsWindowBehavior.h"

#include <vector>

namespace {

using namespace MenuTesting;
using Fernhollow::GameController;
using Fernhollow::Ads::EnumDefine;
using Fernhollow::Ads::IAdsManager;
using Fernhollow::Localization::Language;

// Hears what the game asks for and answers when the test says so.
class RecordingAds : public IAdsManager {
public:
    void ShowAds(ResultCallback callback, const std::string&, EnumDefine::ADSTYPE adType, bool) override
    {
        requests.push_back(adType);
        last = std::move(callback);
    }
    void Init() override { ++inits; }
    bool IsLoaded(EnumDefine::ADSTYPE) const override { return true; }
    bool IsShowing() const override { return static_cast<bool>(last); }

    std::vector<EnumDefine::ADSTYPE> requests;
    ResultCallback last;
    int inits = 0;
};

class AdsWiringTest : public GameStartFixture {
protected:
    // The shipped start, past the privacy prompt.
    void StartAndAccept()
    {
        StartGame();
        ASSERT_NE(prompt, nullptr);
        Frames(2);
        Click(prompt->okButton);
        ASSERT_FALSE(Shown(prompt));
        indicator = FindComponent<Fernhollow::Currencies::CurrencyScreenIndicatorBehavior>();
        ASSERT_NE(indicator, nullptr);
        Engine::Core::Transform* button = indicator->GetTransform()->Parent()->Find("Ad For Gold");
        ASSERT_NE(button, nullptr);
        adButton = button->GetGameObject()->GetComponent<Engine::UI::Button>();
        ASSERT_NE(adButton, nullptr);
    }

    std::int32_t GoldAmount() const { return GameController::Gold()->Amount(); }
    bool Waiting() const { return Shown(indicator->m_LoadingView); }

    Fernhollow::Currencies::CurrencyScreenIndicatorBehavior* indicator = nullptr;
    Engine::UI::Button* adButton = nullptr;
};

TEST_F(AdsWiringTest, TheShippedLobbyButtonReachesTheManagerTheStartUpRegistered)
{
    ASSERT_NO_FATAL_FAILURE(StartAndAccept());
    Fernhollow::Ads::AdsManager* manager = AdsService();
    ASSERT_NE(manager, nullptr) << "the start-up registers the game's own manager";
    EXPECT_EQ(manager, FindComponent<Fernhollow::Ads::AdsManager>()) << "and only one";
    EXPECT_FALSE(manager->IsShowing());

    Click(adButton);
    EXPECT_TRUE(manager->IsShowing()) << "the click opened a request on the registered manager";
    EXPECT_TRUE(Waiting());
    ASSERT_TRUE(FramesUntil([this] { return ads->IsShowing(); }, 60));
    EXPECT_EQ(ads->ShowingPlacement(), manager->m_RewardID);
    ASSERT_TRUE(FramesUntil([this] { return !ads->IsShowing(); }, 120));
    Frames(2);
    EXPECT_EQ(GoldAmount(), Fernhollow::Currencies::CurrencyScreenIndicatorBehavior::AD_REWARD_GOLD);
    EXPECT_FALSE(Waiting());
}

TEST_F(AdsWiringTest, ADoubleRegisteredBeforeTheStartIsTheOneTheGameAsks)
{
    RecordingAds double_;
    GameController::RegisterAdsManager(&double_);
    ASSERT_NO_FATAL_FAILURE(StartAndAccept());
    EXPECT_EQ(GameController::AdsManager(), &double_) << "the start-up keeps a registered service";
    EXPECT_EQ(FindComponent<Fernhollow::Ads::AdsManager>(), nullptr) << "and makes no manager of its own";
    EXPECT_EQ(double_.inits, 1) << "answering the privacy prompt starts the registered service";

    Click(adButton);
    EXPECT_EQ(double_.requests, std::vector<EnumDefine::ADSTYPE>{EnumDefine::ADSTYPE::Rewarded});
    EXPECT_TRUE(Waiting());
    Frames(30);
    EXPECT_FALSE(ads->IsShowing()) << "the SDK is only reached through the service";
    EXPECT_EQ(ads->StartCount(), 0);
    ASSERT_TRUE(double_.last);

    // The reward, then the close, as a watched video reports them.
    const IAdsManager::ResultCallback report = double_.last;
    report(1);
    report(0);
    Frames(1);
    EXPECT_EQ(GoldAmount(), Fernhollow::Currencies::CurrencyScreenIndicatorBehavior::AD_REWARD_GOLD);
    EXPECT_FALSE(Waiting());
    GameController::RegisterAdsManager(nullptr);
}

TEST_F(AdsWiringTest, TheVideoSpeaksTheLanguageOfTheSettingsAndFollowsASwitch)
{
    struct Words {
        const char* skip;
        const char* hint;
    };
    const Words chinese{"跳过广告", "再看 {0} 秒可获得奖励，跳过则没有"};
    const Words english{"Skip ad", "Reward in {0} s; skipping gives none"};
    const auto expectWords = [this](const Words& words, const char* when) {
        EXPECT_EQ(ads->CurrentSettings().skipLabel, words.skip) << when;
        EXPECT_EQ(ads->CurrentSettings().rewardHint, words.hint) << when;
    };

    ASSERT_NO_FATAL_FAILURE(StartAndAccept());
    expectWords(chinese, "the default language");

    // The player's way: the settings window's language row.
    auto* lobby = FindComponent<Fernhollow::Menu::LobbyWindowBehavior>();
    ASSERT_NE(lobby, nullptr);
    Click(lobby->settingsButton);
    Frames(5);
    auto* row = FindComponent<Fernhollow::Menu::LanguageRow>();
    ASSERT_NE(row, nullptr);
    Click(row->button);
    Frames(2);
    ASSERT_EQ(GameController::Strings()->Current(), Language::English);
    expectWords(english, "chosen in the settings");
    Tap(Engine::Input::Key::Escape);
    Frames(5);

    // The shipped length, so the hint shares its line with a pip per second.
    Engine::Platform::AdsSimulation::Settings shipped = ads->CurrentSettings();
    const float videoSeconds = Engine::Platform::AdsSimulation::Settings{}.videoSeconds;
    shipped.videoSeconds = videoSeconds;
    ads->SetSettings(shipped);
    Click(adButton);
    ASSERT_TRUE(FramesUntil([this] { return ads->IsShowing(); }, 60));
    Screenshot("ad_video_en");
    expectWords(english, "on the video");

    // A switch while the video runs changes its words and nothing else.
    GameController::Strings()->SetLanguage(Language::Chinese);
    expectWords(chinese, "switched back during the video");
    EXPECT_TRUE(ads->IsShowing());
    EXPECT_FLOAT_EQ(ads->CurrentSettings().videoSeconds, videoSeconds);
    EXPECT_EQ(ads->CurrentSettings().failure, Engine::Platform::AdsSimulation::Failure::None);
    Screenshot("ad_video_zh");
    ASSERT_TRUE(FramesUntil([this] { return !ads->IsShowing(); }, static_cast<int>(videoSeconds * 60.0f) + 60));
    Frames(2);
    EXPECT_EQ(GoldAmount(), Fernhollow::Currencies::CurrencyScreenIndicatorBehavior::AD_REWARD_GOLD);

    // English kept in the save file: a later start's video (a fresh SDK, with
    // its own words) speaks it from the start.
    GameController::Strings()->SetLanguage(Language::English);
    Restart();
    ASSERT_EQ(GameController::Strings()->Current(), Language::English);
    ASSERT_NE(AdsService(), nullptr);
    expectWords(english, "after the restart");
    EXPECT_EQ(Record<Fernhollow::Save::LanguageSave>(Fernhollow::Save::LanguageSave::SAVE_NAME)->Code(), "en");
}

} // namespace
