/*
 * Drives the lobby with clicks and key taps, and checks both what it shows and what it writes to
 * the save records. The order matters: a test seeds the stage and gold records before
 * OpenMainMenu, because the lobby decides as it opens which stage to select and whether to offer
 * an interrupted run. Play, continue and cancel then change the same stage record, so the tests
 * read it back after each press. Starting a run passes through the loading screen, so those tests
 * wait with FramesUntil, and the build counters tell how often a scene was really built.
 */
#include "game/menu/MenuTestSupport.h"

#include "engine/render/Sprite.h"
#include "engine/time/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/StagesDatabase.h"
#include "game/ui/UIKit.h"
#include "game/ui/menu/LobbyWindowBehavior.h"

namespace {

using namespace MenuTesting;
using Fernhollow::Menu::LobbyWindowBehavior;

class LobbyTest : public MenuFixture {
protected:
    // Read from the menu at each call, because a reload of the main menu builds a new lobby and a
    // pointer kept from before would be stale.
    LobbyWindowBehavior* Lobby() const { return menu.lobby; }

    const Engine::Render::Sprite* PlaySprite() const
    {
        return Lobby()->playButton->GetComponent<Engine::UI::Image>()->GetSprite();
    }

    // The tempered run record a test starts from.
    static void SeedRun(bool isPlaying)
    {
        // The furthest stage (2) and the selected one (1) differ, so a test can tell which of them
        // the lobby opened on. Time, level, experience and kills are all non-zero, so a reset to
        // zero can be told from a run that was kept.
        Fernhollow::StageSave* stage = Stage();
        stage->SetMaxReachedStageId(2);
        stage->SetSelectedStageId(1);
        stage->SetIsPlaying(isPlaying);
        stage->SetTime(95.5f);
        // Starts as true so that continuing, which has to clear it, leaves a visible change.
        stage->SetResetStageData(true);
        stage->SetXPLEVEL(6);
        stage->SetXP(14.25f);
        stage->SetEnemiesKilled(321);
    }
};

TEST_F(LobbyTest, ShowsTheFurthestStageWithItsNameNumberAndPicture)
{
    Stage()->SetMaxReachedStageId(2);
    OpenMainMenu();
    const auto database = Fernhollow::GameSceneBuilder::Stages(CONTENT);
    ASSERT_EQ(database->StagesCount(), 4);
    EXPECT_EQ(Stage()->SelectedStageId(), 2) << "the lobby opens on the furthest stage reached";
    EXPECT_EQ(Lobby()->CurrentStageId(), 2);
    EXPECT_EQ(Lobby()->stageLabel->GetText(), database->GetStage(2)->DisplayName());
    // Stage ids count from 0 and the label from 1, so id 2 reads as 3.
    EXPECT_EQ(Lobby()->stageNumberLabel->GetText(), "关卡 3");
    ASSERT_NE(Lobby()->stageIcon->GetSprite(), nullptr);
    EXPECT_EQ(Lobby()->stageIcon->GetSprite(), LobbyWindowBehavior::FindStageIcon(database->GetStage(2)->Icon()));
    // Without this check the comparison above would also pass if the lookup had fallen back to the
    // placeholder picture.
    EXPECT_NE(Lobby()->stageIcon->GetSprite(), Lobby()->missingStageIcon);
    EXPECT_TRUE(IsSelected(Lobby()->playButton));
}

// With stages 0..3 and stage 1 the furthest reached: 0 and 1 open, 2 and 3
// locked, and the arrows hide at the ends.
TEST_F(LobbyTest, StagePickingRespectsTheLocks)
{
    Stage()->SetMaxReachedStageId(1);
    OpenMainMenu();

    // What one stage should look like in the lobby; left and right say whether that arrow is
    // shown.
    struct Expect {
        int stage;
        bool locked;
        bool left;
        bool right;
    };
    // Compares the saved selection with the window's own stage, then each control that depends on
    // the lock. Both have to move together, since the run starts from the saved selection.
    auto check = [&](const Expect& e) {
        SCOPED_TRACE("stage " + std::to_string(e.stage));
        EXPECT_EQ(Stage()->SelectedStageId(), e.stage);
        EXPECT_EQ(Lobby()->CurrentStageId(), e.stage);
        EXPECT_EQ(Lobby()->IsStageLocked(), e.locked);
        EXPECT_EQ(Shown(Lobby()->lockImage), e.locked);
        EXPECT_EQ(Shown(Lobby()->unlockButton), e.locked);
        EXPECT_EQ(Lobby()->playButton->IsInteractable(), !e.locked);
        // The sprite is checked apart from IsInteractable because a button can refuse clicks and
        // still look enabled.
        EXPECT_EQ(PlaySprite(), e.locked ? Lobby()->playButtonDisabledSprite : Lobby()->playButtonEnabledSprite);
        EXPECT_EQ(Shown(Lobby()->leftButton), e.left);
        EXPECT_EQ(Shown(Lobby()->rightButton), e.right);
    };

    check({1, false, true, true});
    Click(Lobby()->rightButton);
    check({2, true, true, true});
    Click(Lobby()->rightButton);
    check({3, true, true, false});
    EXPECT_TRUE(IsSelected(Lobby()->leftButton)) << "the right arrow went away under the selection";
    Click(Lobby()->leftButton);
    check({2, true, true, true});
    Click(Lobby()->leftButton);
    check({1, false, true, true});
    Click(Lobby()->leftButton);
    check({0, false, false, true});
    // At stage 0 the left arrow hides while it is selected, so the selection has to move to the
    // arrow that is left, or the keyboard would have nothing to act on.
    EXPECT_TRUE(IsSelected(Lobby()->rightButton));

    // A locked stage cannot be started: its play button takes no click.
    Click(Lobby()->rightButton);
    Click(Lobby()->rightButton);
    check({2, true, true, true});
    Click(Lobby()->playButton);
    // Ten frames give a load that was wrongly started the time to show up in the counter.
    Frames(10);
    EXPECT_FALSE(Stage()->IsPlaying());
    EXPECT_EQ(loadingScreenBuilds, 0);
}

TEST_F(LobbyTest, PayingUnlocksTheShownStageAndEverythingBeforeIt)
{
    Stage()->SetMaxReachedStageId(0);
    // 450 gold with 50 left afterwards means one charge of 400, although stages 1 and 2 both open:
    // the price is per unlock, not per stage.
    Gold()->Deposit(450);
    OpenMainMenu();
    Click(Lobby()->rightButton);
    Click(Lobby()->rightButton);
    ASSERT_EQ(Lobby()->CurrentStageId(), 2);
    ASSERT_TRUE(Lobby()->IsStageLocked());

    // The capture has to exist before the click to catch the message the click logs.
    Engine::Core::LogCapture log;
    Click(Lobby()->unlockButton);
    EXPECT_TRUE(log.Contains(Engine::Core::LogLevel::Info, "AD click"));
    EXPECT_EQ(Gold()->Amount(), 50);
    // The locks follow from this one number: raised from 0 to 2, it opens stage 1 as well, which
    // the last check confirms.
    EXPECT_EQ(Stage()->MaxReachedStageId(), 2);
    EXPECT_FALSE(Lobby()->IsStageLocked());
    EXPECT_FALSE(Shown(Lobby()->lockImage));
    EXPECT_TRUE(Lobby()->playButton->IsInteractable());
    // The unlock button hides once the stage is open, so the selection moves on to Play.
    EXPECT_TRUE(IsSelected(Lobby()->playButton));

    Click(Lobby()->leftButton);
    EXPECT_EQ(Lobby()->CurrentStageId(), 1);
    EXPECT_FALSE(Lobby()->IsStageLocked()) << "the stage between unlocks with it";
}

TEST_F(LobbyTest, UnlockWithoutEnoughGoldChangesNothing)
{
    Stage()->SetMaxReachedStageId(0);
    // One coin below the price, the closest amount that must still be refused.
    Gold()->Deposit(LobbyWindowBehavior::UNLOCK_PRICE - 1);
    OpenMainMenu();
    Click(Lobby()->rightButton);
    ASSERT_TRUE(Lobby()->IsStageLocked());
    Click(Lobby()->unlockButton);
    EXPECT_EQ(Gold()->Amount(), LobbyWindowBehavior::UNLOCK_PRICE - 1);
    EXPECT_EQ(Stage()->MaxReachedStageId(), 0);
    EXPECT_TRUE(Lobby()->IsStageLocked());
}

TEST_F(LobbyTest, ContinuePromptNeedsARunInProgress)
{
    // The record still holds a time, a level and kills, so this shows that the playing flag
    // decides about the prompt, not leftover progress.
    SeedRun(false);
    OpenMainMenu();
    EXPECT_FALSE(Lobby()->IsContinuePromptShown());
    EXPECT_FALSE(Shown(Lobby()->contituePopupRect));
    EXPECT_FALSE(Shown(Lobby()->continueBackgroundImage));
    EXPECT_EQ(Stage()->SelectedStageId(), 2) << "without a prompt the lobby jumps to the furthest stage";
}

TEST_F(LobbyTest, ContinuePromptShowsTheInterruptedStage)
{
    SeedRun(true);
    OpenMainMenu();
    ASSERT_TRUE(Lobby()->IsContinuePromptShown());
    EXPECT_TRUE(Shown(Lobby()->contituePopupRect));
    EXPECT_TRUE(Shown(Lobby()->continueBackgroundImage));
    EXPECT_TRUE(IsSelected(Lobby()->confirmButton));
    EXPECT_EQ(Stage()->SelectedStageId(), 1) << "the interrupted stage stays selected";
    EXPECT_EQ(Lobby()->CurrentStageId(), 1);
    // 95.5 seconds is one minute and 35.5 seconds; the half second is dropped.
    EXPECT_NE(Lobby()->continueDetailsLabel->GetText().find("01:35"), std::string::npos);

    // The prompt keeps the keyboard on its own buttons.
    Tap(Engine::Input::Key::DownArrow);
    EXPECT_TRUE(IsSelected(Lobby()->confirmButton));
    Tap(Engine::Input::Key::RightArrow);
    EXPECT_TRUE(IsSelected(Lobby()->cancelButton));
    Tap(Engine::Input::Key::LeftArrow);
    EXPECT_TRUE(IsSelected(Lobby()->confirmButton));
}

TEST_F(LobbyTest, PlayPreparesANewRunAndReachesTheGame)
{
    SeedRun(false);
    // Gold collected during a run is kept in a record of its own, apart from the player's savings.
    // It is filled here so that emptying it can be seen.
    Record<Fernhollow::CurrencySave>("temp_gold")->Deposit(25);
    OpenMainMenu();
    // With no prompt the lobby opened on stage 2, so one step left gives stage 1 and the run does
    // not simply start on the furthest stage.
    Click(Lobby()->leftButton);
    ASSERT_EQ(Stage()->SelectedStageId(), 1);

    Click(Lobby()->playButton);
    // The record is checked before the wait for the game scene, because it has to be ready when
    // that scene reads it.
    Fernhollow::StageSave* stage = Stage();
    EXPECT_EQ(stage->Time(), 0.0f);
    EXPECT_TRUE(stage->IsPlaying());
    EXPECT_TRUE(stage->ResetStageData());
    EXPECT_EQ(stage->XPLEVEL(), 0);
    EXPECT_EQ(stage->XP(), 0.0f);
    EXPECT_EQ(stage->SelectedStageId(), 1);
    // A new run starts with no kills, even if the process ends before the first one.
    EXPECT_EQ(stage->EnemiesKilled(), 0);
    EXPECT_EQ(Record<Fernhollow::CurrencySave>("temp_gold")->Amount(), 0) << "a new run starts without run gold";

    ASSERT_TRUE(FramesUntil(InGame));
    EXPECT_EQ(loadingScreenBuilds, 1);
    EXPECT_EQ(Fernhollow::StageController::Stage(), Fernhollow::GameSceneBuilder::Stages(CONTENT)->GetStage(1));
}

TEST_F(LobbyTest, ContinueKeepsTheRunAndReachesTheGame)
{
    SeedRun(true);
    Record<Fernhollow::CurrencySave>("temp_gold")->Deposit(30);
    OpenMainMenu();
    ASSERT_TRUE(IsSelected(Lobby()->confirmButton));

    // Enter presses the selected button, so the assertion above makes sure that this is the
    // confirm button.
    Tap(Engine::Input::Key::Enter);
    Fernhollow::StageSave* stage = Stage();
    EXPECT_FALSE(stage->ResetStageData()) << "the run resumes with its abilities";
    EXPECT_TRUE(stage->IsPlaying());
    EXPECT_EQ(stage->Time(), 95.5f);
    EXPECT_EQ(stage->XPLEVEL(), 6);
    EXPECT_EQ(stage->XP(), 14.25f);
    EXPECT_EQ(stage->SelectedStageId(), 1);
    EXPECT_EQ(Record<Fernhollow::CurrencySave>("temp_gold")->Amount(), 30) << "a continued run keeps its gold";
    ASSERT_TRUE(FramesUntil(InGame));
    EXPECT_EQ(Fernhollow::StageController::Stage(), Fernhollow::GameSceneBuilder::Stages(CONTENT)->GetStage(1));
}

TEST_F(LobbyTest, CancelDropsTheRunKeepsTheStageAndSlidesThePromptAway)
{
    SeedRun(true);
    OpenMainMenu();
    ASSERT_TRUE(Lobby()->IsContinuePromptShown());
    Click(Lobby()->cancelButton);
    // The record and the selection change at once; the slide and the fade only follow, so the
    // lobby is usable while the prompt is still leaving.
    EXPECT_FALSE(Stage()->IsPlaying());
    EXPECT_FALSE(Lobby()->IsContinuePromptShown());
    // The dropped run's stage stays selected. Jumping to the furthest stage, 2, belongs to opening
    // the lobby without a prompt.
    EXPECT_EQ(Stage()->SelectedStageId(), 1);
    EXPECT_EQ(Lobby()->CurrentStageId(), 1);
    EXPECT_TRUE(IsSelected(Lobby()->playButton));

    // Mid-way the prompt is still there, leaving.
    Frames(6);
    EXPECT_TRUE(Shown(Lobby()->contituePopupRect));
    // Partway through, the popup has moved below 0 and the backdrop has begun to fade, but both
    // are still active. After 20 more frames they are hidden and rest exactly at their end values.
    EXPECT_LT(Lobby()->contituePopupRect->AnchoredPosition().y, 0.0f);
    EXPECT_LT(Lobby()->continueBackgroundImage->GetColor().a, 0.74f);
    Frames(20);
    EXPECT_FALSE(Shown(Lobby()->contituePopupRect));
    EXPECT_FALSE(Shown(Lobby()->continueBackgroundImage));
    EXPECT_FLOAT_EQ(Lobby()->contituePopupRect->AnchoredPosition().y, LobbyWindowBehavior::POPUP_HIDDEN_Y);
    EXPECT_FLOAT_EQ(Lobby()->continueBackgroundImage->GetColor().a, 0.0f);

    // A later Play starts a new run on the stage that was shown.
    Click(Lobby()->playButton);
    EXPECT_TRUE(Stage()->IsPlaying());
    EXPECT_TRUE(Stage()->ResetStageData());
    EXPECT_EQ(Stage()->Time(), 0.0f);
    ASSERT_TRUE(FramesUntil(InGame));
}

TEST_F(LobbyTest, ReturningToTheMenuInTheSameProcessNeverOffersToContinue)
{
    SeedRun(true);
    OpenMainMenu();
    ASSERT_TRUE(Lobby()->IsContinuePromptShown());
    Tap(Engine::Input::Key::Enter);
    ASSERT_TRUE(FramesUntil(InGame));
    ASSERT_TRUE(Stage()->IsPlaying());

    // Leaving the stage with the run still marked as in progress.
    Fernhollow::GameController::LoadMainMenu();
    ASSERT_TRUE(FramesUntil(InMainMenu));
    Frames(3);
    // A second build proves that the checks below look at a new lobby and not at the one from
    // before the run.
    ASSERT_EQ(mainMenuBuilds, 2);
    EXPECT_FALSE(Fernhollow::GameController::FirstTimeLoaded());
    // The run is still marked as in progress, so the prompt stays away because this is not the
    // first load in the process, not because the flag was cleared.
    EXPECT_TRUE(Stage()->IsPlaying());
    EXPECT_FALSE(Lobby()->IsContinuePromptShown());
    EXPECT_FALSE(Shown(Lobby()->contituePopupRect));
    EXPECT_TRUE(IsSelected(Lobby()->playButton));
}

TEST_F(LobbyTest, ASecondPlayClickStartsNoSecondLoad)
{
    OpenMainMenu();
    // Press is called directly, twice with no frame between, so the second press arrives before
    // the load can have replaced the scene.
    Lobby()->playButton->Press();
    Lobby()->playButton->Press();
    ASSERT_TRUE(FramesUntil(InGame));
    EXPECT_EQ(loadingScreenBuilds, 1);
}

TEST_F(LobbyTest, AStageIdTheDatabaseLacksShowsTheNearestStage)
{
    // The database holds stages 0 to 3, so 7 is brought down to 3, the last one, where the right
    // arrow has nowhere to go.
    Stage()->SetMaxReachedStageId(7);
    OpenMainMenu();
    EXPECT_EQ(Stage()->SelectedStageId(), 3);
    EXPECT_EQ(Lobby()->CurrentStageId(), 3);
    EXPECT_FALSE(Shown(Lobby()->rightButton));
}

TEST_F(LobbyTest, RunTimesReadAsMinutesAndSeconds)
{
    // Fractions are cut, not rounded (59.9 gives 00:59), minutes run on past 59 instead of turning
    // into hours (3600 gives 60:00), and a negative time reads as zero.
    EXPECT_EQ(LobbyWindowBehavior::FormatRunTime(0.0f), "00:00");
    EXPECT_EQ(LobbyWindowBehavior::FormatRunTime(59.9f), "00:59");
    EXPECT_EQ(LobbyWindowBehavior::FormatRunTime(95.5f), "01:35");
    EXPECT_EQ(LobbyWindowBehavior::FormatRunTime(3600.0f), "60:00");
    EXPECT_EQ(LobbyWindowBehavior::FormatRunTime(-3.0f), "00:00");
}

} // namespace

namespace {

TEST_F(LobbyTest, DownFromEitherStageArrowReachesPlay)
{
    // The lobby opens on the furthest stage: the second, with an arrow each way.
    Stage()->SetMaxReachedStageId(1);
    OpenMainMenu();
    // Into keyboard mode first: leaving the joystick mode moves the selection by itself.
    Tap(Engine::Input::Key::Q);
    Frames(2);
    for (Engine::UI::Button* arrow : {Lobby()->leftButton, Lobby()->rightButton}) {
        SCOPED_TRACE(arrow == Lobby()->leftButton ? "left arrow" : "right arrow");
        ASSERT_TRUE(Shown(arrow));
        // The selection is set directly so that each arrow starts the same way, whatever the
        // previous round left selected.
        Engine::UI::EventSystem::Current()->SetSelectedGameObject(arrow->GetGameObject());
        Frames(1);
        Tap(Engine::Input::Key::DownArrow);
        Frames(1);
        EXPECT_TRUE(IsSelected(Lobby()->playButton)) << "not a side button";
    }
}

TEST_F(LobbyTest, ASelectedButtonLooksLikeNeitherButtonAtRest)
{
    for (auto look : {Fernhollow::UI::UIKit::ButtonLook::Primary, Fernhollow::UI::UIKit::ButtonLook::Secondary}) {
        // The selected colour of each look is compared with the resting colour of both, four
        // comparisons in all. A selected secondary button in the primary's resting colour would
        // otherwise pass for an unselected primary one.
        const Engine::UI::ColorBlock colors = Fernhollow::UI::UIKit::ButtonColors(look);
        EXPECT_NE(colors.selectedColor,
                  Fernhollow::UI::UIKit::ButtonColors(Fernhollow::UI::UIKit::ButtonLook::Primary).normalColor);
        EXPECT_NE(colors.selectedColor,
                  Fernhollow::UI::UIKit::ButtonColors(Fernhollow::UI::UIKit::ButtonLook::Secondary).normalColor);
    }
}

} // namespace
