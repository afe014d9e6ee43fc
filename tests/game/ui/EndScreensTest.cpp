/*
 * Drives the failed and complete screens through real frames, clicks and keys, and checks what
 * they do to time, the HUD, the selection and the saves. Die repeats the steps that surround a
 * death, since no stage is running here, and Settle lets the fades finish. Results are read
 * indirectly: a revive shows as running time with the HUD canvas on, and a trip to the main menu
 * as one more save. The revive upgrade has to be bought before the failed screen is shown, because
 * the offer is decided at that moment.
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
#include "game/ui/RunStoryPanel.h"
#include "game/ui/StageCompleteScreen.h"
#include "game/ui/StageFailedScreen.h"

namespace Fernhollow::UI::Testing {
namespace {

using Engine::Input::Key;
using Engine::Time::Clock;

class EndScreensTest : public GameUITest {
protected:
    void SetUp() override { GameUITest::SetUp(); }

    // Can only add the upgrade: false leaves the level as it is, and an upgrade already held is
    // not raised again.
    void OwnRevive(bool owned)
    {
        if (owned && !upgrades->IsUpgradeAcquired(Upgrades::UpgradeType::Revive)) {
            upgrades->IncrementUpgradeLevel(Upgrades::UpgradeType::Revive);
        }
    }
    // The stage controller's revive shows the in-game screen and sets time going.
    bool Resurrected() const { return Clock::TimeScale() == 1.0f && ui.canvas->Enabled(); }
    // Every way out runs the game controller's LoadMainMenu, which saves.
    int MainMenuLoads() const { return saves.saves; }

    // What the stage controller does when the player dies.
    void Die()
    {
        // Time stands still before the screen is shown, so a fade that followed game time would
        // never end and Settle would leave it half done.
        Clock::SetTimeScale(0.0f);
        ui.gameScreen->Hide();
        ui.stageFailedScreen->Show();
        Settle();
    }

    StageFailedScreen* Failed() const { return ui.stageFailedScreen; }
    Engine::Core::GameObject* Revive() const { return Failed()->reviveButton->GetGameObject(); }
    Engine::Core::GameObject* Exit() const { return Failed()->exitButton->GetGameObject(); }
};

TEST_F(EndScreensTest, ReviveIsOfferedOnlyWithTheUpgrade)
{
    struct Case {
        bool owned;
        bool offered;
    };
    // Each case gets its own SetUp and TearDown on top of the ones GoogleTest runs around the
    // whole test, so both must bear being called twice in a row. The saves member lives through
    // both rounds and OwnRevive cannot take an upgrade away, so the case without it goes first.
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.owned ? "upgrade owned" : "no upgrade");
        SetUp();
        OwnRevive(c.owned);
        Build();
        Die();
        EXPECT_TRUE(Failed()->GetGameObject()->ActiveSelf());
        EXPECT_FLOAT_EQ(Failed()->canvasGroup->Alpha(), 1.0f) << "faded in on real time";
        EXPECT_EQ(Failed()->IsReviveOffered(), c.offered);
        // The selection must follow the offer, so that a keyboard or gamepad lands on a button
        // that can be used.
        EXPECT_EQ(Selected(), c.offered ? Revive() : Exit());
        TearDown();
    }
}

TEST_F(EndScreensTest, TheFirstDeathRevivesAndTheSecondDoesNot)
{
    OwnRevive(true);
    Build();
    Die();
    Click(Revive());
    EXPECT_EQ(audio.Count(ButtonClickSound::BUTTON_CLICK_HASH), 1);
    EXPECT_FALSE(Resurrected()) << "the player comes back once the screen has faded out";
    Settle();
    EXPECT_TRUE(Resurrected());
    EXPECT_FALSE(Failed()->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Failed()->RevivedAlready());

    // Lets play run on for a sixth of a second, so the second death meets a resumed game.
    Frames(10);

    Die();
    EXPECT_FALSE(Failed()->IsReviveOffered());
    EXPECT_EQ(Selected(), Exit());
    // Shows that the revive itself saved nothing, so the count of 1 after the next click comes
    // from the exit.
    EXPECT_EQ(MainMenuLoads(), 0);
    Click(Exit());
    EXPECT_EQ(MainMenuLoads(), 1);
    EXPECT_FALSE(ui.canvas->Enabled()) << "no second revive";
    EXPECT_EQ(Clock::TimeScale(), 1.0f);
}

TEST_F(EndScreensTest, TheReviveIsOfferedWhenTheUpgradesServiceHasItBought)
{
    // The upgrades are bought after the screens exist, so an offer worked out once in Build would
    // miss them. The second Die shows the screen again and has to ask the service anew.
    Build();
    upgrades->IncrementUpgradeLevel(Upgrades::UpgradeType::Damage);
    upgrades->IncrementUpgradeLevel(Upgrades::UpgradeType::Damage);
    Die();
    EXPECT_FALSE(Failed()->IsReviveOffered()) << "another upgrade is no revive";
    upgrades->IncrementUpgradeLevel(Upgrades::UpgradeType::Revive);
    Die();
    EXPECT_TRUE(Failed()->IsReviveOffered());
}

TEST_F(EndScreensTest, LeavingTheJoystickSelectsTheOfferedButton)
{
    OwnRevive(true);
    Build();
    Die();
    // Emptying the selection imitates play with a pointer or joystick; the Tab press must then
    // bring back the revive button, not the exit.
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
    // The run's time is the timeline's.
    director->SetTime(754.6);
    Stage().SetEnemiesKilled(318);
    // The run's gold sits in its own record until the player leaves; the check after Enter expects
    // the same 57 in the main purse.
    saves.database.GetSave<CurrencySave>("temp_gold").Deposit(57);

    int finished = 0;
    Clock::SetTimeScale(0.0f);
    ui.gameScreen->Hide();
    ui.stageCompleteScreen->Show([&finished] { ++finished; });
    EXPECT_EQ(audio.Count(StageCompleteScreen::STAGE_COMPLETE_HASH), 1);
    EXPECT_EQ(finished, 0) << "the callback waits for the fade";
    Settle();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(ui.canvas->Enabled());
    EXPECT_EQ(Selected(), ui.stageCompleteScreen->button->GetGameObject());
    // 754.6 s is 12 × 60 + 34.6, so the fraction is dropped; rounding up to 755 would read 12:35.
    EXPECT_EQ(ui.stageCompleteScreen->story->timeText->GetText(), "12:34");
    EXPECT_EQ(ui.stageCompleteScreen->story->killsText->GetText(), "318");
    EXPECT_EQ(ui.stageCompleteScreen->story->goldText->GetText(), "57");

    // No click is needed: the button was selected when the screen settled, so Enter presses it.
    Tap(Key::Enter);
    EXPECT_EQ(MainMenuLoads(), 1);
    EXPECT_EQ(GameController::Gold()->Amount(), 57) << "the run's gold is banked";
    EXPECT_EQ(Clock::TimeScale(), 1.0f);
    EXPECT_EQ(audio.Count(ButtonClickSound::BUTTON_CLICK_HASH), 1);
    // A second press must not save again or bank the gold twice.
    Tap(Key::Enter);
    EXPECT_EQ(MainMenuLoads(), 1) << "the way out is taken once";
}

} // namespace
} // namespace Fernhollow::UI::Testing
