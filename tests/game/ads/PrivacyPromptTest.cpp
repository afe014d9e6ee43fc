// The privacy prompt of the game's own start-up screen, over the real
// preference store in a scratch data folder: asked at first start, declined,
// accepted, and not asked again after a restart.

#include "game/ads/GameStartFixture.h"

#include "game/ui/menu/LobbyWindowBehavior.h"
#include "game/ui/menu/SettingsWindowBehavior.h"

namespace {

using namespace MenuTesting;
using Fernhollow::Ads::PrivacyView;
using Fernhollow::Menu::LobbyWindowBehavior;

// These tests drive the start-up prompt through the fixture's StartGame and Restart, and compare
// what is on screen, what reached the preference file and whether a quit was requested. StartGame
// has to come first because it fills prompt, and a null prompt ends the test before anything reads
// through it. Buttons are clicked or reached by keys, then the stored answer is read under KEY,
// where 1 means accepted and 0 means no acceptance on file.
constexpr const char* KEY = "Privacy_Accept_VRENK";

class PrivacyPromptTest : public GameStartFixture {
protected:
    // What the file in the data folder says, read by a store of its own.
    std::int32_t StoredAnswer() const { return Engine::Prefs::Preferences(dataDir).GetInt(KEY, 0); }
};

TEST_F(PrivacyPromptTest, TheFirstStartAsksWhileTheAdsStartAndDecliningQuits)
{
    StartGame();
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(Shown(prompt));
    EXPECT_EQ(prompt->StoredValue(), 0);
    ASSERT_NE(AdsService(), nullptr);
    // One start is counted while the prompt is still unanswered, so the ads do not wait for the
    // player's choice.
    EXPECT_EQ(AdsService()->InitCount(), 1) << "the SDK starts on the manager's first frame";
    EXPECT_TRUE(ads->IsStarted());
    Frames(20);
    Screenshot("privacy_prompt");
    EXPECT_TRUE(Shown(prompt)) << "it waits for an answer";

    Click(prompt->noButton);
    EXPECT_TRUE(Engine::Platform::Platform::QuitRequested());
    // GetInt falls back to 0, so this holds whether declining writes a 0 or writes nothing at all.
    EXPECT_EQ(StoredAnswer(), 0);
}

TEST_F(PrivacyPromptTest, AcceptingStoresTheAnswerAndALaterStartClosesThePromptAtOnce)
{
    StartGame();
    ASSERT_NE(prompt, nullptr);
    Frames(2);
    Click(prompt->okButton);
    EXPECT_FALSE(Shown(prompt));
    EXPECT_FALSE(Engine::Platform::Platform::QuitRequested());
    EXPECT_EQ(StoredAnswer(), 1) << "written to the store's file";
    EXPECT_EQ(AdsService()->InitCount(), 2) << "closing the prompt starts the ads again";

    Restart();
    // Restart runs StartGame again, which looks the prompt up anew; the pointer used before the
    // restart belongs to the earlier start.
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->StoredValue(), 1);
    EXPECT_FALSE(Shown(prompt)) << "closed at the end of its first frame";
    EXPECT_EQ(AdsService()->InitCount(), 2);
    Frames(30);
    EXPECT_FALSE(Shown(prompt));
    EXPECT_FALSE(Engine::Platform::Platform::QuitRequested());
}

TEST_F(PrivacyPromptTest, TheKeysStayOnThePromptAndGoBackToPlayWhenAccepted)
{
    StartGame();
    ASSERT_NE(prompt, nullptr);
    Tap(Engine::Input::Key::Q);
    Frames(2);
    EXPECT_TRUE(IsSelected(prompt->okButton));
    Tap(Engine::Input::Key::UpArrow);
    EXPECT_TRUE(IsSelected(prompt->urlButton));
    Tap(Engine::Input::Key::LeftArrow);
    EXPECT_TRUE(IsSelected(prompt->urlButton)) << "nothing of the lobby is reached";
    Tap(Engine::Input::Key::DownArrow);
    EXPECT_TRUE(IsSelected(prompt->okButton));
    Tap(Engine::Input::Key::Enter);
    EXPECT_FALSE(Shown(prompt));
    EXPECT_EQ(StoredAnswer(), 1);
    auto* lobby = FindComponent<LobbyWindowBehavior>();
    ASSERT_NE(lobby, nullptr);
    EXPECT_TRUE(IsSelected(lobby->playButton));
}

TEST_F(PrivacyPromptTest, EscapeReachesNothingBehindThePromptAndOnlyPointsAtDecline)
{
    StartGame();
    ASSERT_NE(prompt, nullptr);
    Frames(2);
    auto* settings = FindComponent<Fernhollow::Menu::SettingsWindowBehavior>();
    auto* lobby = FindComponent<LobbyWindowBehavior>();
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(lobby, nullptr);
    // The first Escape moves the selection to noButton. The next two arrive with noButton already
    // selected, and must neither confirm it nor move away from it.
    for (int i = 0; i < 3; ++i) {
        Tap(Engine::Input::Key::Escape);
        Frames(2);
        EXPECT_FALSE(Shown(settings)) << "the lobby's settings stay shut behind the prompt";
        EXPECT_TRUE(Shown(lobby));
        EXPECT_TRUE(Shown(prompt));
        EXPECT_TRUE(IsSelected(prompt->noButton)) << "Escape points at what going back means";
        EXPECT_FALSE(Engine::Platform::Platform::QuitRequested()) << "but never quits by itself";
    }
    EXPECT_EQ(StoredAnswer(), 0);

    // Right to accept; once answered, Escape is the lobby's again.
    Tap(Engine::Input::Key::RightArrow);
    // This has to hold before Enter is tapped: with noButton still selected, Enter would decline
    // instead of accept.
    ASSERT_TRUE(IsSelected(prompt->okButton));
    Tap(Engine::Input::Key::Enter);
    EXPECT_FALSE(Shown(prompt));
    Tap(Engine::Input::Key::Escape);
    Frames(2);
    EXPECT_TRUE(Shown(settings));
}

TEST_F(PrivacyPromptTest, AReturnToTheMenuIsNotAStart)
{
    StartGame();
    ASSERT_NE(prompt, nullptr);
    Click(prompt->okButton);
    // Accepting has just stored an answer, which alone would keep the prompt shut. With the key
    // gone, a prompt that stays away can only be explained by this not being a start.
    Engine::Prefs::Preferences::Shared().DeleteKey(KEY);
    auto* lobby = FindComponent<LobbyWindowBehavior>();
    ASSERT_NE(lobby, nullptr);
    Click(lobby->playButton);
    ASSERT_TRUE(FramesUntil(InGame));
    Fernhollow::StageController::ReturnToMainMenu();
    ASSERT_TRUE(FramesUntil(InMainMenu));
    Frames(2);
    prompt = FindComponent<PrivacyView>();
    // Either outcome is fine: a menu without the component, or one where it exists but is hidden.
    EXPECT_TRUE(prompt == nullptr || !Shown(prompt));
}

} // namespace
