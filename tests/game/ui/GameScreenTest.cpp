/*
 * Checks the in-game screen as the factory builds it: its links to the other windows, its scaling,
 * and the switches that show and hide its parts. Each test calls Build and then works the screen's
 * public methods directly, without a running stage. Changes that fade are checked after Settle,
 * while the HUD switch is checked at once because it takes effect inside the call. Screen size
 * must be set before Build for the layout tests to mean anything.
 */
#include "GameUIFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/abilities/ui/AbilitiesWindowBehavior.h"
#include "game/ui/BossfightHealthbarBehavior.h"
#include "game/ui/GameScreenBehavior.h"
#include "game/ui/PauseWindowBehavior.h"
#include "game/ui/StageCompleteScreen.h"
#include "game/ui/StageFailedScreen.h"

namespace Fernhollow::UI::Testing {
namespace {

using Engine::Time::Clock;

class GameScreenTest : public GameUITest {};

TEST_F(GameScreenTest, FactoryWiresTheScreensTogether)
{
    Build();
    // The ability manager and the screens hold references to each other, so both directions of the
    // wiring are checked.
    EXPECT_EQ(manager->Windows(), ui.gameScreen);
    EXPECT_EQ(ui.gameScreen->GetCanvas(), ui.canvas);
    EXPECT_EQ(ui.gameScreen->AbilitiesWindow(), ui.abilitiesWindow);
    EXPECT_TRUE(ui.canvas->Enabled());
    EXPECT_TRUE(ui.gameScreen->IsSettingsInputSubscribed());
    EXPECT_NE(ui.eventSystem, nullptr);
    EXPECT_EQ(Engine::UI::EventSystem::Current(), ui.eventSystem);
    // Hidden until asked for.
    EXPECT_FALSE(ui.stageCompleteScreen->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(ui.stageFailedScreen->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(ui.pauseWindow->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(ui.abilitiesWindow->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(ui.bossHealthbar->GetGameObject()->ActiveSelf());
    // The 1920 x 1080 layout on a 1920 x 1080 screen: one canvas unit per pixel.
    EXPECT_FLOAT_EQ(ui.canvas->ScaleFactor(), 1.0f);
}

TEST_F(GameScreenTest, LayoutKeepsItsProportionsOnOtherScreens)
{
    // Replaces the 1920 x 1080 set in SetUp. Both sides are halved, 960 / 1920 and 540 / 1080, so
    // the scale is 0.5 whichever side the canvas goes by.
    Engine::UI::Screen::SetSizeOverride(960, 540);
    Build();
    EXPECT_FLOAT_EQ(ui.canvas->ScaleFactor(), 0.5f);
}

TEST_F(GameScreenTest, HideAndShowSwitchTheWholeHud)
{
    Build();
    int calls = 0;
    // No frame runs between the calls and the checks, so both the switch and its callback have to
    // happen before Hide or Show returns.
    ui.gameScreen->Hide([&calls] { ++calls; });
    EXPECT_FALSE(ui.canvas->Enabled());
    ui.gameScreen->Show([&calls] { ++calls; });
    EXPECT_TRUE(ui.canvas->Enabled());
    EXPECT_EQ(calls, 2);
}

TEST_F(GameScreenTest, BossWarningAndHealthbarTakeTheTopOfTheScreen)
{
    Build();
    Engine::UI::CanvasGroup* warning = ui.gameScreen->bossfightWarning;
    ui.gameScreen->ShowBossfightWarning();
    EXPECT_TRUE(warning->GetGameObject()->ActiveSelf());
    // The object is already active but still transparent; the 30 frames of Settle, half a second,
    // carry it to full alpha.
    EXPECT_FLOAT_EQ(warning->Alpha(), 0.0f);
    Settle();
    EXPECT_FLOAT_EQ(warning->Alpha(), 1.0f);

    ui.gameScreen->HideBossFightWarning();
    Settle();
    EXPECT_FALSE(warning->GetGameObject()->ActiveSelf());
    // The top bar stays hidden from here until HideBossHealthbar, so the two bars do not overlap.
    EXPECT_FLOAT_EQ(ui.gameScreen->topUI->Alpha(), 0.0f) << "the top bar makes room for the boss bar";

    ui.gameScreen->ShowBossHealthBar("巨蟹");
    Settle();
    BossfightHealthbarBehavior* bar = ui.bossHealthbar;
    EXPECT_TRUE(bar->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(bar->canvasGroup->Alpha(), 1.0f);
    EXPECT_EQ(bar->bossNameLabel->GetText(), "巨蟹");
    bar->SetValue(25.0f, 100.0f);
    const float width = bar->rectMask->GetRectTransform()->GetRect().width;
    // The bar is cut from the right by the share of health lost: 25 of 100 leaves 0.75 of the
    // width masked, so a bar 400 units wide would get a padding of 300.
    EXPECT_NEAR(bar->rectMask->Padding().right, 0.75f * width, 0.01f);

    ui.gameScreen->HideBossHealthbar();
    Settle();
    EXPECT_FALSE(bar->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(ui.gameScreen->topUI->Alpha(), 1.0f);
}

TEST_F(GameScreenTest, AChestWithoutAChestWindowDoesNotLeaveTimeStopped)
{
    Build();
    // Opening a chest stops time and closing its window would start it again. With no window to
    // close, ShowChestWindow itself has to restore the time scale and keep the settings input
    // subscribed.
    ui.gameScreen->chestWindow = nullptr;
    Clock::SetTimeScale(0.0f);
    ui.gameScreen->ShowChestWindow(0, {}, {});
    EXPECT_EQ(Clock::TimeScale(), 1.0f);
    EXPECT_TRUE(ui.gameScreen->IsSettingsInputSubscribed());
}

} // namespace
} // namespace Fernhollow::UI::Testing
