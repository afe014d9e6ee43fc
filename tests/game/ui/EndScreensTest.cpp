/*
 * Plays the ends of a run, death and stage completion, against the real screens with scripted
 * input. The fixture replaces the ways out of a screen with hooks that only count, so a test can
 * tell when and how often a player is revived or a menu is loaded. Tests build the UI, stop time
 * as the game does, show a screen and let Settle finish its fade before they look at the selection
 * or press a button.
 */
#include "GameUIFixture.h"

#include "engine/input/Key.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/meta/UpgradeType.h"
#include "game/save/CurrencySave.h"
#include "game/save/UpgradesSave.h"
#include "game/ui/GameScreenBehavior.h"
#include "game/ui/PauseWindowBehavior.h"
#include "game/ui/StageCompleteScreen.h"
#include "game/ui/StageFailedScreen.h"

namespace Fernhollow::UI::Testing {
namespace {

using Engine::Input::Key;
using Engine::Time::Clock;

class EndScreensTest : public GameUITest {
protected:
    void SetUp() override
    {
        GameUITest::SetUp();
        // These come after the base SetUp, which resets the services and would drop hooks set
        // earlier.
        GameUIServices::SetResurrectPlayerHook([this] { ++resurrections; });
        GameUIServices::SetReturnToMainMenuHook([this] { ++returns; });
        GameUIServices::SetLoadMainMenuHook([this] { ++mainMenuLoads; });
    }

    // What the stage controller does when the player dies.
    void Die()
    {
        // Stopping time first means the failed screen has to fade in while scaled time stands
        // still.
        Clock::SetTimeScale(0.0f);
        ui.gameScreen->Hide();
        ui.stageFailedScreen->Show();
        Settle();
    }

    StageFailedScreen* Failed() const { return ui.stageFailedScreen; }
    Engine::Core::GameObject* Revive() const { return Failed()->reviveButton->GetGameObject(); }
    Engine::Core::GameObject* Exit() const { return Failed()->exitButton->GetGameObject(); }

    int resurrections = 0;
    int returns = 0;
    int mainMenuLoads = 0;
};

TEST_F(EndScreensTest, ReviveIsOfferedOnlyWithTheUpgrade)
{
    struct Case {
        bool owned;
        bool offered;
    };
    // Each case needs a newly built UI, so the loop runs SetUp and TearDown itself, inside the
    // pair that gtest makes. The fixture object and its saves stay the same throughout.
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.owned ? "upgrade owned" : "no upgrade");
        SetUp();
        GameUIServices::SetReviveUpgradeHook([c] { return c.owned; });
        Build();
        Die();
        EXPECT_TRUE(Failed()->GetGameObject()->ActiveSelf());
        EXPECT_FLOAT_EQ(Failed()->canvasGroup->Alpha(), 1.0f) << "faded in on real time";
        EXPECT_EQ(Failed()->IsReviveOffered(), c.offered);
        EXPECT_EQ(Selected(), c.offered ? Revive() : Exit());
        TearDown();
    }
}

TEST_F(EndScreensTest, TheFirstDeathRevivesAndTheSecondDoesNot)
{
    GameUIServices::SetReviveUpgradeHook([] { return true; });
    Build();
    Die();
    Click(Revive());
    EXPECT_EQ(audio.Count(ButtonClickSound::BUTTON_CLICK_HASH), 1);
    EXPECT_EQ(resurrections, 0) << "the player comes back once the screen has faded out";
    Settle();
    EXPECT_EQ(resurrections, 1);
    EXPECT_FALSE(Failed()->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Failed()->RevivedAlready());

    // What the stage controller's resurrection does to the screens.
    ui.gameScreen->Show();
    Clock::SetTimeScale(1.0f);
    Frames(10);

    // The upgrade hook still answers true, so it is the revive already used that now withdraws the
    // offer and moves the selection to the exit button.
    Die();
    EXPECT_FALSE(Failed()->IsReviveOffered());
    EXPECT_EQ(Selected(), Exit());
    Click(Exit());
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(resurrections, 1);
    // Leaving also has to undo the zero time scale set by Die.
    EXPECT_EQ(Clock::TimeScale(), 1.0f);
}

TEST_F(EndScreensTest, WithoutAHookTheReviveUpgradeIsReadFromTheUpgradesRecord)
{
    Build();
    // SetUp reset the services and this test sets no hook, so the answer has to come from the
    // save.
    EXPECT_FALSE(GameUIServices::IsReviveUpgradeOwned());
    auto& upgrades = saves.database.GetSave<Upgrades::UpgradesSave>("Upgrades Save");
    upgrades.Init();
    upgrades.SetUpgradeLevel(Upgrades::UpgradeType::Damage, 2);
    EXPECT_FALSE(GameUIServices::IsReviveUpgradeOwned()) << "another upgrade is no revive";
    // Level 0 already counts as owned, so the check must not be written as a level above zero.
    upgrades.SetUpgradeLevel(Upgrades::UpgradeType::Revive, 0);
    EXPECT_TRUE(GameUIServices::IsReviveUpgradeOwned());
    Die();
    EXPECT_TRUE(Failed()->IsReviveOffered());
}

TEST_F(EndScreensTest, LeavingTheJoystickSelectsTheOfferedButton)
{
    GameUIServices::SetReviveUpgradeHook([] { return true; });
    Build();
    Die();
    // Stands for the moment when no button is selected; the Tab key must then bring the selection
    // back.
    Engine::UI::EventSystem::Current()->SetSelectedGameObject(nullptr);
    Tap(Key::Tab);
    EXPECT_EQ(Selected(), Revive());
}

TEST_F(EndScreensTest, EscapeBehindTheEndScreensDoesNotPause)
{
    Build();
    Die();
    Tap(Key::Escape);
    EXPECT_FALSE(ui.pauseWindow->GetGameObject()->ActiveSelf());
}

TEST_F(EndScreensTest, StageCompleteShowsTheRunPlaysItsSoundAndLeaves)
{
    Build();
    // 754.6 seconds are 12 minutes and 34.6 seconds. The label expected below is 12:34, so the
    // fraction is dropped; rounding would show 12:35.
    Stage().SetTime(754.6f);
    Stage().SetEnemiesKilled(318);
    saves.database.GetSave<CurrencySave>("temp_gold").Deposit(57);

    int finished = 0;
    Clock::SetTimeScale(0.0f);
    ui.gameScreen->Hide();
    ui.stageCompleteScreen->Show([&finished] { ++finished; });
    EXPECT_EQ(audio.Count(StageCompleteScreen::STAGE_COMPLETE_HASH), 1);
    EXPECT_EQ(finished, 0) << "the callback waits for the fade";
    Settle();
    EXPECT_EQ(finished, 1);
    // Hiding the game screen switched this canvas off, yet the complete screen can still be used.
    EXPECT_FALSE(ui.canvas->Enabled());
    EXPECT_EQ(Selected(), ui.stageCompleteScreen->button->GetGameObject());
    EXPECT_EQ(ui.stageCompleteScreen->timeText->GetText(), "12:34");
    EXPECT_EQ(ui.stageCompleteScreen->killsText->GetText(), "318");
    EXPECT_EQ(ui.stageCompleteScreen->goldText->GetText(), "57");

    // Enter goes to the selected button, with time still stopped until the press sets the scale
    // back to 1.
    Tap(Key::Enter);
    EXPECT_EQ(mainMenuLoads, 1);
    EXPECT_EQ(Clock::TimeScale(), 1.0f);
    EXPECT_EQ(audio.Count(ButtonClickSound::BUTTON_CLICK_HASH), 1);
    Tap(Key::Enter);
    EXPECT_EQ(mainMenuLoads, 1) << "the way out is taken once";
}

} // namespace
} // namespace Fernhollow::UI::Testing
