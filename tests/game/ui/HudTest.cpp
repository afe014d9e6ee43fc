/*
 * Checks that the numbers on the HUD follow the objects behind them: level label and experience
 * bar, stage timer, kill count and gold count. A test builds the UI, changes a source such as the
 * director's time or a currency save, and compares the label's text. The timer is read after a
 * frame has run, while the level, kill and gold labels are read straight after the call that
 * changes them.
 */
#include "GameUIFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/drops/ExperienceData.h"
#include "game/gameplay/drops/ExperienceManager.h"
#include "game/gameplay/drops/ExperienceUI.h"
#include "game/save/CurrencySave.h"
#include "game/ui/CurrencyCounterBehavior.h"
#include "game/ui/ScalingLabelBehavior.h"
#include "game/ui/UITimer.h"

namespace Fernhollow::UI::Testing {
namespace {

class HudTest : public GameUITest {
protected:
    static void SetUpTestSuite() { Engine::Text::TextSystem::Start(); }
    static void TearDownTestSuite() { Engine::Text::TextSystem::Stop(); }

    std::string TimerText() const { return ui.timer->timerText->GetText(); }
};

TEST_F(HudTest, LevelLabelFollowsTheExperienceManager)
{
    Build();
    Drops::ExperienceManager* experience = nullptr;
    {
        // The hold spans creation and wiring, so the level table and the UI are in place before it
        // ends and Init runs.
        Engine::Core::World::AwakeHold hold;
        experience = Engine::Core::GameObject::Create("Experience")->AddComponent<Drops::ExperienceManager>();
        experience->experienceData = std::make_shared<Drops::ExperienceData>(
            std::vector<Drops::ExperienceDataLevel>{{1.0f, 10.0f}, {1.0f, 10.0f}, {1.0f, 10.0f}});
        experience->experienceUI = ui.experienceUI;
    }
    experience->Init(nullptr);
    Frames(1);
    EXPECT_EQ(ui.experienceUI->levelText->GetText(), "等级 1");

    // Nothing listens to the level-ups here, so no window opens between them.
    experience->AddXP(10.0f);
    EXPECT_EQ(ui.experienceUI->levelText->GetText(), "等级 2");
    // Level 2 begins with no surplus, so 14 XP pays the 10 it needs and leaves 4.
    experience->AddXP(14.0f);
    EXPECT_EQ(ui.experienceUI->levelText->GetText(), "等级 3");
    // The bar shows the surplus of the new level: 4 of 10, the mask cutting away the other 60 %.
    const auto* maskRect = ui.experienceUI->rectMask->GetRectTransform();
    EXPECT_NEAR(ui.experienceUI->rectMask->Padding().right, 0.6f * maskRect->GetRect().width, 0.5f);
}

TEST_F(HudTest, TimerShowsMinutesAndSecondsThatWrapAtAnHour)
{
    Build();
    struct Case {
        double seconds;
        const char* shown;
    };
    // Seconds are cut off, not rounded, and hours drop out: 125.4 is 2 x 60 + 5, and 3725 is 3600
    // + 125, so both read 02:05. A negative time shows as zero.
    const Case cases[] = {
        {0.0, "00:00"},    {0.98, "00:00"},   {59.5, "00:59"},   {60.0, "01:00"}, {125.4, "02:05"},
        {3599.9, "59:59"}, {3600.0, "00:00"}, {3725.0, "02:05"}, {-3.0, "00:00"},
    };
    for (const Case& c : cases) {
        director->SetTime(c.seconds);
        Frames(1);
        EXPECT_EQ(TimerText(), c.shown) << "at " << c.seconds << " s";
    }
}

TEST_F(HudTest, TimerWritesTheStageTimeOnlyWhenTheShownSecondChanges)
{
    Build();
    director->SetTime(10.2);
    Frames(1);
    EXPECT_FLOAT_EQ(Stage().Time(), 10.2f);

    // Within the same second nothing is written: a marker in the record stays.
    Stage().SetTime(-1.0f);
    for (double t : {10.4, 10.7, 10.999}) {
        director->SetTime(t);
        Frames(1);
        EXPECT_FLOAT_EQ(Stage().Time(), -1.0f) << "written at " << t;
    }
    EXPECT_EQ(TimerText(), "00:10");

    director->SetTime(11.05);
    Frames(1);
    EXPECT_FLOAT_EQ(Stage().Time(), 11.05f);
    EXPECT_EQ(TimerText(), "00:11");

    // A frame that skips a whole second still counts as a change.
    Stage().SetTime(-1.0f);
    // From second 11 straight to 13, with no frame in second 12.
    director->SetTime(13.5);
    Frames(1);
    EXPECT_FLOAT_EQ(Stage().Time(), 13.5f);
}

TEST_F(HudTest, KillCounterShowsWhatTheSpawnerReports)
{
    Build();
    auto counter = ui.KillCounter();
    counter(0);
    EXPECT_EQ(ui.killsLabel->label->GetText(), "0");
    counter(1234);
    EXPECT_EQ(ui.killsLabel->label->GetText(), "1234");
}

TEST_F(HudTest, GoldCounterFollowsTheRunsGoldAndKeepsTheIconBesideTheNumber)
{
    // Paid in before the UI exists, so the label has to pick up the balance when it is built and
    // not wait for a change.
    auto& gold = saves.database.GetSave<CurrencySave>("temp_gold");
    gold.Deposit(7);
    Build();
    ScalingLabelBehavior* label = ui.goldLabel;
    EXPECT_EQ(label->label->GetText(), "7");

    // Positions count as the centres of the rects, so half a width leads to the facing edges.
    auto gap = [label] {
        const auto* icon = label->icon->GetRectTransform();
        const auto* text = label->label->GetRectTransform();
        const float iconRight = icon->AnchoredPosition().x + icon->GetRect().width / 2.0f;
        const float textLeft = text->AnchoredPosition().x - text->GetRect().width / 2.0f;
        return textLeft - iconRight;
    };
    const float narrow = label->label->GetRectTransform()->GetRect().width;
    EXPECT_NEAR(gap(), label->Spacing(), 0.01f);

    // 7 + 99993 makes 100000, six digits in place of one: the text widens, and the gap must hold
    // without a frame in between.
    gold.Deposit(99993);
    EXPECT_EQ(label->label->GetText(), "100000");
    EXPECT_GT(label->label->GetRectTransform()->GetRect().width, narrow);
    EXPECT_NEAR(gap(), label->Spacing(), 0.01f);
    // A positive spacing gives the gap checks their meaning, since a negative one would let icon
    // and number overlap.
    EXPECT_GT(label->Spacing(), 0.0f);

    gold.Withdraw(100000);
    EXPECT_EQ(label->label->GetText(), "0");
}

} // namespace
} // namespace Fernhollow::UI::Testing
