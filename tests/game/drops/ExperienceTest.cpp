/*
 * Checks the XP curve on its own and then the manager that spends XP against it. The curve tests
 * build ExperienceData from literal levels, JSON text and the game's content file, and look at the
 * XP each level ends up needing. The manager tests feed XP through AddXP or a run's state through
 * Init, advance frames where levels are queued, and compare level, leftover XP, raised events,
 * sound count and saved values. Their numbers rest on a test curve of 10, 20, 40, 80 and 160 XP,
 * so changing that curve shifts nearly all of them.
 */
#include "DropsFixture.h"

#include "engine/core/LoadError.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/PresetData.h"
#include "game/gameplay/drops/ExperienceUI.h"
#include "game/save/NameHash.h"

namespace DropsTesting {
namespace {

// ---- the curve ----

struct CurveCase {
    const char* what;
    // One entry per level as authored, factor first and XP second; `expected` holds the XP of the
    // same levels after the rule has run.
    std::vector<ExperienceDataLevel> entered;
    std::vector<float> expected;
};

TEST(ExperienceDataTest, TheAuthoringRuleDerivesEveryLaterLevel)
{
    // A later level needs the previous level's XP times its own factor: 10 x 1.5 = 15, then 15 x 2
    // = 30. Level 0's factor never touches its own XP, so {1.5, 7} stays at 7, but it is the one a
    // following 0 falls back on.
    const CurveCase cases[] = {
        {"one level", {{1.5f, 7.0f}}, {7.0f}},
        {"each its own factor", {{1.0f, 10.0f}, {1.5f, 0.0f}, {2.0f, 0.0f}}, {10.0f, 15.0f, 30.0f}},
        {"0 keeps the last factor above 0",
         {{1.0f, 10.0f}, {2.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}},
         {10.0f, 20.0f, 40.0f, 80.0f}},
        {"level 0's factor seeds the 0s", {{3.0f, 2.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}}, {2.0f, 6.0f, 18.0f}},
        {"entered later XP is overwritten", {{1.0f, 4.0f}, {2.0f, 999.0f}}, {4.0f, 8.0f}},
    };
    for (const CurveCase& c : cases) {
        ExperienceData data(c.entered);
        data.ApplyAuthoringRule();
        // Fatal on a mismatch, because the loop below indexes Levels() by the expected size.
        ASSERT_EQ(data.LevelsCount(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_FLOAT_EQ(data.Levels()[i].xp, c.expected[i]) << c.what << ", level " << i;
            // The factor that a 0 borrows is not written back: the level still reads 0 afterwards.
            EXPECT_EQ(data.Levels()[i].multiplier, c.entered[i].multiplier) << "factors stay as entered";
        }
    }
    // With no levels there is no level 0 to start from; the rule has to leave the list empty
    // instead of reading it.
    ExperienceData empty;
    empty.ApplyAuthoringRule();
    EXPECT_EQ(empty.LevelsCount(), 0u);
}

TEST(ExperienceDataTest, LevelsPastTheEndNeedTheLastEntrysXP)
{
    const auto curve = TestCurve();
    EXPECT_FLOAT_EQ(curve->GetXP(0), 10.0f);
    EXPECT_FLOAT_EQ(curve->GetXP(3), 80.0f);
    // Past the last entry the requirement stays flat at 160 instead of doubling on, however far
    // the level runs.
    for (int level : {4, 5, 50, 100000}) {
        EXPECT_FLOAT_EQ(curve->GetXP(level), 160.0f) << level;
    }
}

TEST(ExperienceDataTest, TheAuthoredFileIsReadAndTheRuleApplied)
{
    // The chain is 5, 5 x 2 = 10, 10 x 2 = 20 because the 0 reuses the 2, then 20 x 1.5 = 30.
    const ExperienceData data = ExperienceData::Parse(
        R"({"levels": [{"multiplier": 1, "xp": 5}, {"multiplier": 2}, {"multiplier": 0}, {"multiplier": 1.5}]})",
        "curve.json");
    ASSERT_EQ(data.LevelsCount(), 4u);
    EXPECT_FLOAT_EQ(data.GetXP(1), 10.0f);
    EXPECT_FLOAT_EQ(data.GetXP(2), 20.0f);
    EXPECT_FLOAT_EQ(data.GetXP(3), 30.0f);

    // Each text breaks one rule, paired with the path the error has to name. Level 0 needs an XP
    // value and a factor above 0; later levels may not give XP, nor a negative factor; an empty
    // list and an unknown key are refused too.
    const std::pair<const char*, const char*> broken[] = {
        {R"({"levels": []})", "levels"},
        {R"({"levels": [{"multiplier": 1}]})", "levels[0].xp"},
        {R"({"levels": [{"multiplier": 0, "xp": 3}]})", "levels[0].multiplier"},
        {R"({"levels": [{"multiplier": 1, "xp": 3}, {"multiplier": 2, "xp": 6}]})", "levels[1].xp"},
        {R"({"levels": [{"multiplier": 1, "xp": 3}, {"multiplier": -1}]})", "levels[1].multiplier"},
        {R"({"levels": [{"multiplier": 1, "xp": 3}], "extra": 1})", "extra"},
    };
    for (const auto& [text, field] : broken) {
        try {
            ExperienceData::Parse(text, "curve.json");
            // Reached only when Parse returns normally; without it an accepted text would pass
            // unnoticed.
            ADD_FAILURE() << "accepted " << text;
        } catch (const Engine::Core::LoadError& e) {
            EXPECT_EQ(e.Entry(), field) << e.what();
            EXPECT_EQ(e.Origin(), "curve.json");
        }
    }
}

TEST(ExperienceDataTest, TheGamesCurveLoadsAndGrows)
{
    // Reads the real content file, so editing the game's balance can fail this test: every level
    // has to need strictly more XP than the one before.
    const ExperienceData data =
        ExperienceData::Load(std::string(FERNHOLLOW_CONTENT_DIR) + "/experience/experience.json");
    ASSERT_GT(data.LevelsCount(), 10u);
    for (std::size_t i = 1; i < data.LevelsCount(); ++i) {
        EXPECT_GT(data.Levels()[i].xp, data.Levels()[i - 1].xp) << i;
    }
}

// ---- the manager ----

class ExperienceTest : public DropsFixture {
protected:
    // Has to run before the first AddXP, since the first level is raised inside that call. Raised
    // levels are kept in order, so tests can check sequence as well as number.
    void Listen()
    {
        experience->onXpLevelChanged.Subscribe([this](std::int32_t level) { raised.push_back(level); });
    }
    std::vector<std::int32_t> raised;
};

TEST_F(ExperienceTest, ExactlyTheTargetRaisesOneLevelAndLeavesNothing)
{
    Listen();
    // Reaching the target exactly counts as reaching it; one level is gained and the remainder is
    // exactly 0.
    experience->AddXP(10.0f);
    EXPECT_EQ(experience->Level(), 1);
    EXPECT_EQ(experience->XP(), 0.0f);
    EXPECT_EQ(experience->TargetXP(), 20.0f);
    EXPECT_EQ(raised, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(audio.Count(ExperienceManager::LEVEL_UP_HASH), 1);
    EXPECT_EQ(ExperienceManager::LEVEL_UP_HASH, Save::NameHash("Level Up"));
}

TEST_F(ExperienceTest, OneLevelAndABitCarriesTheSurplusOver)
{
    Listen();
    experience->AddXP(4.0f);
    EXPECT_EQ(experience->Level(), 0);
    // Progress goes to the save on each gain, even when no level is reached.
    EXPECT_EQ(stageSave->XP(), 4.0f);
    experience->AddXP(21.0f); // 25 of 10 + 20: one level, 15 left
    EXPECT_EQ(experience->Level(), 1);
    EXPECT_FLOAT_EQ(experience->XP(), 15.0f);
    EXPECT_EQ(raised, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(stageSave->XPLEVEL(), 1);
    EXPECT_FLOAT_EQ(stageSave->XP(), 15.0f);
    // The 15 left over are short of the next target of 20, so nothing waits in the queue.
    EXPECT_FALSE(experience->IsLevelUpQueued());
}

TEST_F(ExperienceTest, OneBigGemWorthSeveralLevelsRaisesThemOneByOneInOrder)
{
    Listen();
    // 10 + 20 + 40 + 80 = 150: four levels and 5 over.
    experience->AddXP(155.0f);
    EXPECT_EQ(raised, (std::vector<std::int32_t>{1})) << "the first level comes at once";
    EXPECT_TRUE(experience->IsLevelUpQueued());
    // Only the first level is raised inside AddXP. The other three come during later frames, and
    // ten frames are ample for them.
    for (int frame = 0; frame < 10; ++frame) {
        Frames(1);
    }
    EXPECT_EQ(raised, (std::vector<std::int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(experience->Level(), 4);
    EXPECT_FLOAT_EQ(experience->XP(), 5.0f);
    EXPECT_EQ(experience->TargetXP(), 160.0f);
    EXPECT_EQ(audio.Count(ExperienceManager::LEVEL_UP_HASH), 4);
    EXPECT_FALSE(experience->IsLevelUpQueued());
    EXPECT_EQ(stageSave->XPLEVEL(), 4);
    EXPECT_FLOAT_EQ(stageSave->XP(), 5.0f);
}

TEST_F(ExperienceTest, QueuedLevelsWaitWhileGameTimeStands)
{
    // Each level's window stops game time; the next level waits for it to run again.
    experience->onXpLevelChanged.Subscribe([this](std::int32_t level) {
        raised.push_back(level);
        // Stopping the clock inside the handler means the queue already finds time standing when
        // it looks for the next level.
        Engine::Time::Clock::SetTimeScale(0.0f);
    });
    experience->AddXP(70.0f); // 10 + 20 + 40: three levels
    EXPECT_EQ(raised.size(), 1u);
    Frames(30);
    EXPECT_EQ(raised.size(), 1u) << "no level while the window is open";
    // Each pass lets time run and gets exactly one more level, because the handler stops the clock
    // again at once. The second, longer run of frames shows the rest of the queue still waiting.
    for (std::size_t expected = 2; expected <= 3; ++expected) {
        Engine::Time::Clock::SetTimeScale(1.0f); // the window closed
        Frames(3);
        EXPECT_EQ(raised.size(), expected);
        Frames(30);
        EXPECT_EQ(raised.size(), expected);
    }
    EXPECT_EQ(raised, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(experience->XP(), 0.0f);
}

TEST_F(ExperienceTest, TheXPMultiplierScalesEveryGem)
{
    player->RecalculateXPMultiplier(1.5f);
    // 6 x 1.5 = 9, just short of the first target of 10.
    experience->AddXP(6.0f);
    EXPECT_FLOAT_EQ(experience->XP(), 9.0f);
    experience->AddXP(2.0f); // 9 + 3 = 12: one level, 2 over
    EXPECT_EQ(experience->Level(), 1);
    EXPECT_FLOAT_EQ(experience->XP(), 2.0f);
}

TEST_F(ExperienceTest, InitReadsTheRunFromTheSaveThePresetOrNothing)
{
    // A continued run: level and XP come back.
    stageSave->SetResetStageData(false);
    stageSave->SetXPLEVEL(3);
    stageSave->SetXP(12.5f);
    experience->Init(nullptr);
    EXPECT_EQ(experience->Level(), 3);
    EXPECT_EQ(experience->XP(), 12.5f);
    EXPECT_EQ(experience->TargetXP(), 80.0f);

    // A testing preset: its level, no XP, and the save left alone.
    const PresetData preset(0.0f, 6, {});
    // The flag is still off here, so a preset wins over a saved run. Level 6 lies past the end of
    // the curve and gets the last entry's 160.
    experience->Init(&preset);
    EXPECT_EQ(experience->Level(), 6);
    EXPECT_EQ(experience->XP(), 0.0f);
    EXPECT_EQ(experience->TargetXP(), 160.0f);
    EXPECT_EQ(stageSave->XPLEVEL(), 3);
    EXPECT_EQ(stageSave->XP(), 12.5f);
    const std::optional<PresetData> optionalPreset = preset;
    experience->Init(optionalPreset);
    EXPECT_EQ(experience->Level(), 6);

    // A new run: zero, and the save zeroed.
    stageSave->SetResetStageData(true);
    experience->Init(nullptr);
    EXPECT_EQ(experience->Level(), 0);
    EXPECT_EQ(experience->XP(), 0.0f);
    EXPECT_EQ(stageSave->XPLEVEL(), 0);
    EXPECT_EQ(stageSave->XP(), 0.0f);
}

TEST_F(ExperienceTest, TheBarShowsProgressAndTheLevelFromOne)
{
    GameObject* canvasRoot = GameObject::CreateWith<Engine::UI::RectTransform>("Bar");
    auto* rect = static_cast<Engine::UI::RectTransform*>(canvasRoot->GetTransform());
    // The width of 200 is what the bar's right padding is measured against.
    rect->SetSizeDelta({200.0f, 20.0f});
    auto* mask = canvasRoot->AddComponent<Engine::UI::RectMask2D>();
    // Values other than zero on the left, bottom and top show that the bar changes the right side
    // alone.
    mask->SetPadding({3.0f, 1.0f, 0.0f, 2.0f});
    GameObject* label = GameObject::CreateWith<Engine::UI::RectTransform>("Level");
    auto* text = label->AddComponent<Engine::UI::Text>();
    auto* ui = canvasRoot->AddComponent<ExperienceUI>();
    ui->rectMask = mask;
    ui->levelText = text;
    // Connected before Init, because Init writes the label straight away.
    experience->experienceUI = ui;

    stageSave->SetResetStageData(false);
    stageSave->SetXPLEVEL(2);
    stageSave->SetXP(10.0f);
    experience->Init(nullptr);
    EXPECT_EQ(text->GetText(), "等级 3");
    Frames(2); // the bar is set the frame after
    // The padding covers the unfilled part: (1 - 10 / 40) x 200 = 150.
    EXPECT_FLOAT_EQ(mask->Padding().right, 0.75f * 200.0f); // 10 of 40
    EXPECT_EQ(mask->Padding().left, 3.0f);
    EXPECT_EQ(mask->Padding().bottom, 1.0f);
    EXPECT_EQ(mask->Padding().top, 2.0f);

    experience->AddXP(40.0f); // 50 of 40: level 3, 10 of 80
    EXPECT_EQ(text->GetText(), "等级 4");
    // After AddXP the bar is right at once, without a frame in between: 50 - 40 leaves 10 of 80, a
    // padding of 175.
    EXPECT_FLOAT_EQ(mask->Padding().right, (1.0f - 10.0f / 80.0f) * 200.0f);
    // FormatLevel prints the number it is given; the step from level 2 to "3" happens before it is
    // called.
    EXPECT_EQ(ExperienceUI::FormatLevel(12), "等级 12");
}

} // namespace
} // namespace DropsTesting
