// The boss clip in the shipped game scene: from the playhead reaching it to
// the timeline running on after the boss dies.
#include "BossfightFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/bossfight/megaslime/EnemyMegaSlimeBehavior.h"
#include "game/common/pools/PoolObject.h"
#include "game/common/pools/PoolsDatabase.h"
#include "game/common/pools/PoolsManager.h"
#include "game/gameplay/drops/DropBehavior.h"
#include "game/gameplay/drops/DropManager.h"
#include "game/gameplay/enemies/WarningCircleBehavior.h"
#include "game/localization/Strings.h"
#include "game/ui/BossfightHealthbarBehavior.h"
#include "game/ui/GameScreenBehavior.h"

#include <cmath>

namespace BossfightTest {
namespace {

using Bossfight::BossBehavior;
using Bossfight::BossType;
using Engine::Timeline::PlayState;

class BossfightSequenceTest : public BossfightFixture {
protected:
    static UI::GameScreenBehavior* Screen() { return StageController::GameScreen(); }
    static bool WarningShown()
    {
        return Screen()->bossfightWarning != nullptr && Screen()->bossfightWarning->GetGameObject()->ActiveSelf();
    }
    static bool HealthBarShown() { return Screen()->bossHealthbar->GetGameObject()->ActiveSelf(); }
    // Warning circles out of the pool right now, where they stand.
    static std::vector<Vector2> ActiveCircles()
    {
        std::vector<Vector2> points;
        Pool::PoolObject* pool = StageController::PoolsManager()->GetPool(Pool::PoolsDatabase::WARNING_CIRCLE);
        for (const auto& entry : pool->Entities()) {
            if (Engine::Core::GameObject* object = entry.Get(); object != nullptr && object->ActiveSelf()) {
                points.push_back(object->GetTransform()->Position().XY());
            }
        }
        return points;
    }
    static int Chests()
    {
        int count = 0;
        for (const auto& drop : StageController::DropManager()->Drops()) {
            count += drop && drop->Type() == Drops::DropType::Chest ? 1 : 0;
        }
        return count;
    }
};

TEST_F(BossfightSequenceTest, TheClipWarnsPausesClearsFencesAnnouncesAndSpawnsThenResumesWhenTheBossDies)
{
    constexpr BossType MEGA_SLIME = BossType::MegaSlime;
    // Five minutes into the forest the crowd is thick; the player only watches.
    GameSceneBuilder::invinciblePlayer = true;
    StartRun(FOREST, 290.0f);
    const double clipStart = ClipStart(MEGA_SLIME);
    ASSERT_EQ(clipStart, 300.0);
    Engine::Timeline::TimelineDirector* director = StageController::Director();
    Enemy::EnemiesSpawner* spawner = StageController::EnemiesSpawner();
    BossBehavior* clip = ClipOf(MEGA_SLIME);
    ASSERT_NE(clip, nullptr);

    // Up to the clip the waves run and nothing of the fight shows.
    ASSERT_TRUE(FramesUntil([&] { return director->Time() >= clipStart; }, 60 * 25));
    EXPECT_EQ(clip->CurrentPhase(), BossBehavior::Phase::Warning);
    EXPECT_TRUE(WarningShown());
    EXPECT_EQ(director->State(), PlayState::Playing) << "the banner shows while the waves still run";
    EXPECT_EQ(Fence(), nullptr);
    EXPECT_GT(spawner->EnemiesCount(), 20u) << "the forest's waves are out at five minutes";
    EXPECT_EQ(audio.Count(BossBehavior::BOSS_WARNING_HASH), 1);
    const double warned = Now();

    // After the warning the timeline holds, and on the next frame the crowd dies.
    ASSERT_TRUE(FramesUntil([&] { return director->State() == PlayState::Paused; }, 200));
    EXPECT_NEAR(Now() - warned, clip->warningDuration, 2.0 * FRAME);
    const double pausedAt = director->Time();
    const std::int32_t killsBefore = spawner->EnemiesDiedCounter();
    const std::size_t crowd = spawner->EnemiesCount();
    Frames(2);
    EXPECT_EQ(spawner->EnemiesCount(), 0u) << "ordinary enemies die when the fight starts";
    EXPECT_EQ(spawner->EnemiesDiedCounter(), killsBefore + static_cast<std::int32_t>(crowd)) << "and count as kills";
    EXPECT_TRUE(spawner->IsBossfightActive()) << "no straggler teleport during the fight";

    // The fence stands around a point 1.5 above where the player stood; the red circle grows there.
    const Field::IBossFenceBehavior* fence = Fence();
    ASSERT_NE(fence, nullptr);
    const Vector2 center = clip->ArenaCenter();
    EXPECT_EQ(fence->Center(), center);
    EXPECT_NEAR(Vector2::Distance(center, PlayerPosition() + Vector2{0.0f, 1.5f}), 0.0f, 0.05f);
    const std::vector<Vector2> circles = ActiveCircles();
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0], center);
    EXPECT_FALSE(HealthBarShown());
    EXPECT_EQ(Boss(MEGA_SLIME), nullptr);

    // The bar fades in 0.3 s after the fight starts, the boss stands on the circle after 1 + 2 s.
    ASSERT_TRUE(FramesUntil([&] { return HealthBarShown(); }, 60));
    EXPECT_NEAR(Now() - warned, clip->warningDuration + BossBehavior::HEALTH_BAR_DELAY, 3.0 * FRAME);
    EXPECT_EQ(Screen()->bossHealthbar->bossNameLabel->GetText(), "史莱姆剑王");
    ASSERT_TRUE(FramesUntil([&] { return Boss(MEGA_SLIME) != nullptr; }, 60 * 4));
    EXPECT_NEAR(Now() - warned, 5.0, 3.0 * FRAME) << "2 s warning + 1 s circle growing + 2 s staying";
    auto* slime = dynamic_cast<Bossfight::EnemyMegaSlimeBehavior*>(Boss(MEGA_SLIME));
    ASSERT_NE(slime, nullptr);
    EXPECT_EQ(slime->GetTransform()->Position().XY(), center);
    EXPECT_TRUE(slime->ShouldSpawnChestOnDeath());
    EXPECT_EQ(Screen()->bossHealthbar->Boss(), slime);
    EXPECT_EQ(director->Time(), pausedAt) << "the timeline holds through the fight";

    // The player is held inside: the player's own margin decides at the edge.
    const Vector2 margin = Player()->fenceOffset;
    const float radius = 7.5f; // the mega slime's authored arena
    EXPECT_TRUE(StageController::FieldManager()->ValidatePosition(center + Vector2{radius - margin.x - 0.05f, 0.0f},
                                                                  margin, true));
    EXPECT_FALSE(StageController::FieldManager()->ValidatePosition(center + Vector2{radius - margin.x + 0.05f, 0.0f},
                                                                   margin, true));
    // Walking right for six seconds ends at the fence, the player's margin inside it.
    keys->PressKey(Engine::Input::Key::D);
    Frames(60 * 6);
    keys->ReleaseKey(Engine::Input::Key::D);
    const float reach = Vector2::Distance(PlayerPosition(), center);
    EXPECT_LT(reach, radius - margin.x);
    EXPECT_GT(reach, radius - margin.x - 0.2f) << "the player walked up to the fence";

    // The boss dies: fence down, bar out, timeline on from where it held, a chest for the win.
    EXPECT_EQ(director->Time(), pausedAt);
    slime->TakeDamage(slime->HP() + 1.0f);
    EXPECT_EQ(Fence(), nullptr);
    EXPECT_FALSE(spawner->IsBossfightActive());
    EXPECT_EQ(director->State(), PlayState::Playing);
    EXPECT_EQ(Chests(), 1) << "the clip asks for a chest and abilities are still to be had";
    Frames(30);
    EXPECT_FALSE(HealthBarShown());
    EXPECT_NEAR(director->Time(), pausedAt + 30 * FRAME, 2.0 * FRAME) << "the timeline resumes where it stopped";
    EXPECT_EQ(clip->CurrentPhase(), BossBehavior::Phase::Done);
    const auto& fights = StageController::BossfightManager()->Fights();
    ASSERT_EQ(fights.size(), 1u);
    EXPECT_EQ(fights[0].type, MEGA_SLIME);
    EXPECT_TRUE(fights[0].defeated);

    // The rest of the clip passes without a second fight.
    Frames(60 * 30);
    EXPECT_EQ(fights.size(), 1u);
    EXPECT_EQ(Fence(), nullptr);
}

TEST_F(BossfightSequenceTest, ARunCutShortDuringAFightFightsItAgainFromTheStart)
{
    // Saved 12 s into the crab's clip: the run resumes at the clip's start, and the fight begins anew.
    StartRun(DESERT, 255.0f + 12.0f);
    Engine::Timeline::TimelineDirector* director = StageController::Director();
    EXPECT_GE(director->Time(), ClipStart(BossType::Crab));
    EXPECT_LT(director->Time(), ClipStart(BossType::Crab) + 0.25);
    BossBehavior* clip = ClipOf(BossType::Crab);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->CurrentPhase(), BossBehavior::Phase::Warning);
    EXPECT_TRUE(FramesUntil([] { return Boss(BossType::Crab) != nullptr; }, 60 * 6));
    EXPECT_NE(Fence(), nullptr);
}

TEST_F(BossfightSequenceTest, TheCryptsBellClipHoldsTheTimelineForItsFight)
{
    // The crypt's first boss clip is fought: the timeline holds, the fence rises and the bell comes.
    StartRun(CRYPT, 149.0f);
    const double clipStart = ClipStart(BossType::Bell);
    ASSERT_TRUE(FramesUntil([clipStart] { return StageController::Director()->Time() >= clipStart; }, 60 * 3));
    const double reached = Now();
    ASSERT_TRUE(FramesUntil([] { return Boss(BossType::Bell) != nullptr; }, 60 * 8));
    EXPECT_NEAR(Now() - reached, 2.0 + 1.0 + 2.0, 3.0 * FRAME) << "warning, circle growing, circle staying";
    EXPECT_EQ(StageController::Director()->State(), PlayState::Paused);
    EXPECT_NEAR(StageController::Director()->Time(), clipStart + 2.0, 3.0 * FRAME) << "held when the warning ended";
    EXPECT_NE(Fence(), nullptr);
    const auto& fights = StageController::BossfightManager()->Fights();
    ASSERT_EQ(fights.size(), 1u);
    EXPECT_EQ(fights[0].type, BossType::Bell);
    EXPECT_TRUE(HealthBarShown());
    EXPECT_TRUE(Boss(BossType::Bell)->ShouldSpawnChestOnDeath());
}

TEST_F(BossfightSequenceTest, TheBossBarsNameFollowsALanguageSwitchMidFight)
{
    // The crab's clip in the desert, its bar up; the player switches language while it fights.
    StartRun(DESERT, 255.0f);
    ASSERT_TRUE(FramesUntil([] { return Boss(BossType::Crab) != nullptr && HealthBarShown(); }, 60 * 8));
    const Engine::UI::Text* name = Screen()->bossHealthbar->bossNameLabel;
    const std::string chinese = name->GetText();
    ASSERT_FALSE(chinese.empty());

    Localization::Strings* strings = GameController::Strings();
    ASSERT_NE(strings, nullptr);
    strings->Show(Localization::Language::English);
    Frames(1);
    EXPECT_EQ(name->GetText(), "Earthsplitter Crab");
    strings->Show(Localization::Language::Chinese);
    Frames(1);
    EXPECT_EQ(name->GetText(), chinese);

    // A later fight's bar shows its own name, not the first boss's.
    Screen()->ShowBossHealthBar("test boss");
    strings->Show(Localization::Language::English);
    EXPECT_EQ(name->GetText(), "test boss");
    strings->Show(Localization::Language::Chinese);
}

// Table: each boss's hit points scale with its stage.
struct HealthCase {
    int stage;
    BossType type;
    float authoredHP;
    float stageHP;
};

TEST_F(BossfightSequenceTest, BossHitPointsAreTheAuthoredOnesTimesTheStagesMultiplier)
{
    const HealthCase cases[] = {
        {FOREST, BossType::MegaSlime, 700.0f, 1.0f},
        {DESERT, BossType::QueenWasp, 420.0f, 1.15f},
        {DESERT, BossType::Crab, 350.0f, 1.15f},
        {CANYON, BossType::Void, 380.0f, 1.5f},
        {CRYPT, BossType::Mask, 300.0f, 1.5f},
        {CRYPT, BossType::Bell, 440.0f, 1.5f},
    };
    for (const HealthCase& c : cases) {
        SCOPED_TRACE(std::string(Bossfight::BossTypeName(c.type)));
        TearDown();
        SetUp();
        Enemy::EnemyBehavior* boss = StartFight<Enemy::EnemyBehavior>(c.stage, c.type);
        ASSERT_NE(boss, nullptr);
        EXPECT_FLOAT_EQ(StageController::Stage()->EnemyHP(), c.stageHP);
        EXPECT_FLOAT_EQ(boss->MaxHP(), c.authoredHP * c.stageHP);
        EXPECT_TRUE(boss->IsBoss());
        // Bombs and revives spare bosses.
        StageController::EnemiesSpawner()->DealDamageToAllEnemies(1e6f);
        EXPECT_TRUE(boss->IsAlive());
    }
}

} // namespace
} // namespace BossfightTest
