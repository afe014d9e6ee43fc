// The run summary written as a run of the shipped game scene ends: through
// the menu, by death, and by death undone by a revive.
#include "RangedSceneSupport.h"

#include "engine/time/Clock.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace {

using namespace RangedTesting;

class RunSummarySceneTest : public RangedScene {
protected:
    void SetUp() override
    {
        file = dataDir / "summary.json";
        std::filesystem::remove(file);
        GameScenes::SetSummaryFile(file);
    }

    void TearDown() override
    {
        RangedScene::TearDown();
        GameScenes::SetSummaryFile(std::nullopt);
    }

    nlohmann::json Summary() const
    {
        std::ifstream in(file);
        return nlohmann::json::parse(in, nullptr, false);
    }

    // As the end screens' exit buttons do: game time back on, then the menu.
    static void LeaveToMenu()
    {
        Engine::Time::Clock::SetTimeScale(1.0f);
        StageController::ReturnToMainMenu();
        for (int frame = 0; frame < MAX_LOAD_FRAMES && !InMainMenu(); ++frame) {
            Frames(1);
        }
    }

    static void Die()
    {
        PlayerBehavior::Player()->TakeDamage(1.0e12f);
        // The death is told half a second of real time later.
        Frames(60);
    }

    std::filesystem::path file;
};

TEST_F(RunSummarySceneTest, LeavingThroughTheMenuIsWrittenAsLeft)
{
    ASSERT_TRUE(StartRun(AbilityType::Boomerang, 2));
    FillCrowd();
    Frames(120);
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing is written while the run goes on";
    LeaveToMenu();
    ASSERT_TRUE(InMainMenu());
    const nlohmann::json summary = Summary();
    ASSERT_TRUE(summary.is_object());
    EXPECT_EQ(summary["outcome"], "left");
    // The fixture holds the timeline where the preset started it.
    EXPECT_NEAR(summary["time"].get<double>(), 30.0, 0.01);
    ASSERT_EQ(summary["abilities"].size(), 1u);
    EXPECT_EQ(summary["abilities"][0]["name"], "Boomerang");
    EXPECT_EQ(summary["abilities"][0]["level"], 2);
}

TEST_F(RunSummarySceneTest, ADeathIsWrittenAsFailedAndARevivePutsTheRunBackOn)
{
    ASSERT_TRUE(StartRun(AbilityType::Fireball, 0));
    Frames(30);
    Die();
    ASSERT_EQ(Summary()["outcome"], "failed");
    StageController::ResurrectPlayer();
    Frames(60);
    EXPECT_EQ(Summary()["outcome"], "failed") << "a revived run has not ended yet";
    LeaveToMenu();
    EXPECT_EQ(Summary()["outcome"], "left") << "the revived run was left through the menu";
}

TEST_F(RunSummarySceneTest, ADeathThatStandsStaysFailedWhenTheSceneGoes)
{
    ASSERT_TRUE(StartRun(AbilityType::Fireball, 0));
    Frames(30);
    Die();
    LeaveToMenu();
    EXPECT_EQ(Summary()["outcome"], "failed");
}

} // namespace
