// The run summary written as a run of the shipped game scene ends: through
// the menu, by death, and by death undone by a revive; what the death
// animation's half second brings is left out; healing and food are counted.
#include "RangedSceneSupport.h"

#include "engine/time/Clock.h"
#include "game/bossfight/BossfightManager.h"
#include "game/gameplay/drops/DropManager.h"
#include "game/gameplay/player/HealthbarBehavior.h"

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
    EXPECT_EQ(Summary()["revives"], 1);
}

TEST_F(RunSummarySceneTest, ADeathThatStandsStaysFailedWhenTheSceneGoes)
{
    ASSERT_TRUE(StartRun(AbilityType::Fireball, 0));
    Frames(30);
    Die();
    LeaveToMenu();
    EXPECT_EQ(Summary()["outcome"], "failed");
}

// A boss an ability finishes off while the character lies dying was not
// beaten, nor do the enemies that die then count; a fight won before the fall
// stands.
TEST_F(RunSummarySceneTest, ADeathIsWrittenAsTheRunStoodWhenTheCharacterFell)
{
    struct Case {
        const char* name;
        bool wonBeforeTheFall;
    };
    for (const Case& c : {Case{"won, then fell", true}, Case{"fell, then the boss died", false}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(StartRun(AbilityType::Fireball, 0));
        Frames(30);
        Bossfight::BossfightManager* bossfights = StageController::BossfightManager();
        ASSERT_NE(bossfights, nullptr);
        const std::size_t fight = bossfights->FightStarted(Bossfight::BossType::MegaSlime);
        if (c.wonBeforeTheFall) {
            bossfights->FightWon(fight);
        }
        Frames(2);
        const int killsAtTheFall = GameController::GetStageSave()->EnemiesKilled();
        PlayerBehavior::Player()->TakeDamage(1.0e12f);
        Frames(5);
        // Within the half second before the death is told.
        bossfights->FightWon(fight);
        Enemy::EnemyBehavior* late = StageController::EnemiesSpawner()->Spawn(
            Enemy::EnemyType::Pumpkin, PlayerBehavior::CenterPosition() + Vector2{6.0f, 0.0f}, nullptr);
        ASSERT_NE(late, nullptr);
        late->Kill();
        Frames(60);
        const nlohmann::json summary = Summary();
        ASSERT_EQ(summary["outcome"], "failed");
        ASSERT_EQ(summary["bosses"].size(), 1u);
        EXPECT_EQ(summary["bosses"][0]["defeated"].get<bool>(), c.wonBeforeTheFall);
        EXPECT_EQ(summary["kills"].get<int>(), killsAtTheFall);
        EXPECT_GT(GameController::GetStageSave()->EnemiesKilled(), killsAtTheFall)
            << "the late kill happened; the summary leaves it out";
        LeaveToMenu();
    }
}

// Food is counted as it drops and as the player takes it in; healing counts
// only hit points restored, and what came while below half health is told apart.
TEST_F(RunSummarySceneTest, FoodAndHealingAreCountedAndSoIsWhatCameWhenLosing)
{
    ASSERT_TRUE(StartRun(AbilityType::Fireball, 0));
    PlayerBehavior* player = PlayerBehavior::Player();
    // The character's own hit points, so that one meal shows.
    player->RecalculateMaxHP(1.0f);
    player->RestoreHP(100.0f);
    Frames(10);
    Drops::DropManager* drops = StageController::DropManager();
    const float max = player->healthbar->MaxHP();
    // Food at the player's feet, and the hit points it gave.
    const auto feed = [drops, player]() {
        const float before = player->healthbar->HP();
        const Vector2 at = PlayerBehavior::CenterPosition();
        EXPECT_NE(drops->Drop(Drops::DropType::Food, {at.x, at.y, 0.0f}), nullptr);
        Frames(60);
        return player->healthbar->HP() - before;
    };
    EXPECT_EQ(feed(), 0.0f) << "at full health a meal gives nothing";
    player->TakeDamage(0.3f * max);
    Frames(90);
    const float healedAbove = feed();
    player->TakeDamage(player->healthbar->HP() - 0.3f * max);
    Frames(30);
    const float healedWhenLow = feed();
    ASSERT_GT(healedAbove, 0.0f);
    ASSERT_GT(healedWhenLow, 0.0f);
    // Lying out of reach: dropped, not eaten.
    const Vector2 far = PlayerBehavior::CenterPosition() + Vector2{8.0f, 0.0f};
    ASSERT_NE(drops->Drop(Drops::DropType::Food, {far.x, far.y, 0.0f}), nullptr);
    Frames(30);
    LeaveToMenu();

    const nlohmann::json summary = Summary();
    const nlohmann::json health = summary["health"];
    EXPECT_EQ(health["foodDropped"].get<int>(), 4);
    EXPECT_EQ(health["foodEaten"].get<int>(), 3);
    EXPECT_EQ(health["foodEatenWhenLow"].get<int>(), 1);
    EXPECT_NEAR(health["healed"].get<double>(), healedAbove + healedWhenLow, 0.01);
    EXPECT_NEAR(health["healedWhenLow"].get<double>(), healedWhenLow, 0.01);
    // Below half from the last hit until the meal arrived.
    EXPECT_GT(health["lowSeconds"].get<double>(), 0.5);
    EXPECT_LT(health["lowSeconds"].get<double>(), 1.1);
    // The fixture holds the timeline; game time runs on.
    EXPECT_NEAR(summary["time"].get<double>(), 30.0, 0.01);
    EXPECT_GT(summary["played"].get<double>(), 4.0);
}

} // namespace
