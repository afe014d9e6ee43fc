// The end screens of the real game scene tell the run's story from its
// summary: a run with three abilities against a crowd, then death (with and
// without the revive upgrade) and the stage's end.

#include "game/menu/MenuTestSupport.h"

#include "engine/core/Random.h"
#include "engine/time/Clock.h"
#include "engine/timeline/TimelineDirector.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/abilities/AbilityData.h"
#include "game/abilities/AbilityManager.h"
#include "game/gameplay/enemies/EnemiesSpawner.h"
#include "game/gameplay/player/CameraManager.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/meta/UpgradeType.h"
#include "game/meta/upgrades/UpgradesManager.h"
#include "game/run/RunSummary.h"
#include "game/save/UpgradesSave.h"
#include "game/ui/RunStoryPanel.h"
#include "game/ui/StageCompleteScreen.h"
#include "game/ui/StageFailedScreen.h"
#include "game/ui/UITimer.h"
#include "game/ui/menu/LobbyWindowBehavior.h"

#include <algorithm>
#include <string>

namespace {

using namespace MenuTesting;
using Fernhollow::RunSummary;
using Fernhollow::StageController;
using Fernhollow::Abilities::AbilityType;
using Fernhollow::Gameplay::PlayerBehavior;
using Fernhollow::UI::RunStoryPanel;

// Each test runs the same chain: StartRun plays until the summary has something to tell, the run
// is ended by a death or by stopping the timeline, and ExpectStory compares the panel with a
// summary captured after the screen has opened. The panel and the expectation thus meet only in
// the run's own state.
class EndScreenStoryTest : public MenuFixture {
protected:
    // A new run of the first stage with the timeline held, three abilities and a crowd.
    void StartRun(bool reviveOwned)
    {
        OpenMainMenu();
        // The upgrade is put in place before the Play click, so the game scene is loaded with it.
        // A live upgrades manager is raised by one level; with none, level 0 goes straight into
        // the save record.
        if (reviveOwned) {
            if (auto* upgrades = Fernhollow::GameController::GetUpgradesManager()) {
                upgrades->IncrementUpgradeLevel(Fernhollow::Upgrades::UpgradeType::Revive);
            } else {
                Record<Fernhollow::Upgrades::UpgradesSave>("Upgrades Save")
                    ->SetUpgradeLevel(Fernhollow::Upgrades::UpgradeType::Revive, 0);
            }
        }
        Click(menu.lobby->playButton);
        ASSERT_TRUE(FramesUntil(InGame, 600));
        // Being in the game scene is not enough: the lines below dereference the player and the
        // ability manager, so both must exist first.
        ASSERT_TRUE(FramesUntil([] { return PlayerBehavior::Player() && StageController::AbilityManager(); }, 120));
        Frames(30);
        StageController::Director()->Pause();
        PlayerBehavior* player = PlayerBehavior::Player();
        // The maximum is raised before the refill, so that there is a larger bar to fill. Ten
        // million hit points keep the crowd from ending the run before the test does.
        player->RecalculateMaxHP(1.0e7f);
        player->RestoreHP(1.0e7f);
        // No experience means no level gained by the kills, so the abilities keep the levels given
        // below.
        player->RecalculateXPMultiplier(0.0f);
        Fernhollow::Abilities::AbilityManager* manager = StageController::AbilityManager();
        // Levels count from zero: Fireball at 2 is shown as its third level, Boomerang at 0 as its
        // first.
        for (auto [type, level] : {std::pair{AbilityType::Fireball, 2}, std::pair{AbilityType::Boomerang, 0},
                                   std::pair{AbilityType::Damage, 1}}) {
            // The character's starting weapon is held already and could be one of these types, so
            // a type in hand is not added again.
            if (!manager->IsAbilityAcquired(type)) {
                manager->AddAbility(manager->GetAbilityData(type), level);
            }
        }
        // Seeded after the scene has loaded, so the random numbers drawn during loading do not
        // shift the crowd's places.
        Engine::Core::Random::InitState(77);
        // Eight rounds of 60 frames; refilling before each one replaces the enemies killed in the
        // last, so the attacks keep finding targets.
        for (int second = 0; second < 8; ++second) {
            FillCrowd();
            Frames(60);
        }
    }

    static void FillCrowd()
    {
        auto* spawner = StageController::EnemiesSpawner();
        const auto center = PlayerBehavior::CenterPosition();
        const float w = Fernhollow::Gameplay::CameraManager::HalfWidth();
        const float h = Fernhollow::Gameplay::CameraManager::HalfHeight();
        // Tops the crowd up to 80 and does not add 80: with 65 alive it spawns 15.
        while (spawner->EnemiesCount() < 80) {
            Engine::Core::Vector2 offset{Engine::Core::Random::Range(-w, w), Engine::Core::Random::Range(-h, h)};
            if (offset.Magnitude() < 1.5f) {
                offset = offset + Engine::Core::Vector2{0.0f, 2.0f};
            }
            // A refused spawn leaves the count where it was, so without the break this loop would
            // never end.
            if (!spawner->Spawn(Fernhollow::Enemy::EnemyType::Pumpkin, center + offset, nullptr)) {
                break;
            }
        }
    }

    static void Die()
    {
        // A hundred thousand times the maximum set in StartRun, so a single blow is enough
        // whatever has been lost or healed since.
        PlayerBehavior::Player()->TakeDamage(1.0e12f);
        // The death is told half a second of real time later; then the screen fades in.
        Frames(60);
    }

    // Every row of the panel says what the summary holds, largest damage first.
    static void ExpectStory(const RunStoryPanel& story, const RunSummary& summary)
    {
        EXPECT_EQ(story.timeText->GetText(), Fernhollow::UI::UITimer::Format(summary.time));
        EXPECT_EQ(story.levelText->GetText(), std::to_string(summary.level));
        EXPECT_EQ(story.killsText->GetText(), std::to_string(summary.kills));
        EXPECT_EQ(story.goldText->GetText(), std::to_string(summary.gold));
        std::vector<RunSummary::Ability> sorted = summary.abilities;
        // The sort is stable so that abilities with equal damage, such as several at zero, keep
        // the summary's order and the expected rows are not left to chance.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const auto& a, const auto& b) { return a.damage > b.damage; });
        auto* manager = StageController::AbilityManager();
        // The character's starting weapon and the three the test added.
        ASSERT_EQ(sorted.size(), manager->GetAcquiredAbilityTypes().size());
        // Makes sure that the second and the last entry read below exist.
        ASSERT_GE(sorted.size(), 3u);
        EXPECT_GT(sorted[1].damage, 0.0) << "two attacks have hurt the crowd";
        EXPECT_EQ(sorted.back().type, AbilityType::Damage) << "the passive dealt nothing and comes last";
        bool fireballShown = false;
        for (std::size_t i = 0; i < story.rows.size(); ++i) {
            SCOPED_TRACE("row " + std::to_string(i));
            const RunStoryPanel::AbilityRow& row = story.rows[i];
            // Rows beyond the held abilities must be hidden: with four abilities, the row at index
            // 4 and those after it are inactive.
            if (i >= sorted.size()) {
                EXPECT_FALSE(row.root->ActiveSelf());
                continue;
            }
            const auto* data = manager->GetAbilityData(sorted[i].type);
            EXPECT_TRUE(row.root->ActiveSelf());
            EXPECT_EQ(row.name->GetText(), data->title);
            EXPECT_EQ(row.icon->GetSprite(), data->Icon());
            // The stored level counts from zero and the label from one, so a stored 2 reads 3.
            EXPECT_EQ(row.level->GetText(), "等级 " + std::to_string(sorted[i].level + 1));
            EXPECT_EQ(row.damage->GetText(), RunStoryPanel::DamageText(sorted[i].damage));
            if (sorted[i].type == AbilityType::Fireball) {
                fireballShown = true;
                // A fixed text, unlike the check above, which would follow a wrong level in the
                // summary.
                EXPECT_EQ(row.level->GetText(), "等级 3") << "held at its third level";
            }
        }
        // Without this the level check inside the loop could be skipped unnoticed when no row
        // shows Fireball.
        EXPECT_TRUE(fireballShown);
    }
};

TEST_F(EndScreenStoryTest, TheFailedScreenTellsTheRunAndOffersTheReviveOnce)
{
    StartRun(true);
    Die();
    auto* failed = StageController::Instance()->stageFailedScreen;
    ASSERT_TRUE(Shown(failed));
    ASSERT_NE(failed->story, nullptr);
    ExpectStory(*failed->story, RunSummary::Capture());
    EXPECT_TRUE(failed->IsReviveOffered());
    Screenshot("stage_failed");

    Click(failed->reviveButton);
    // The screen may take some frames to close, so the test waits up to 60 of them and fails if it
    // stays.
    ASSERT_TRUE(FramesUntil([failed] { return !Shown(failed); }, 60));
    Frames(30);
    EXPECT_EQ(Engine::Time::Clock::TimeScale(), 1.0f) << "play goes on after the revive";
    // Past the revive's moments of invincibility.
    Frames(300);
    // The same screen object is used for the second death, so an offer left over from the first
    // would show here.
    Die();
    ASSERT_TRUE(Shown(failed));
    EXPECT_FALSE(failed->IsReviveOffered()) << "once per game scene";
    // With the revive gone, the selection has to land on the button that remains.
    EXPECT_TRUE(IsSelected(failed->exitButton));
}

TEST_F(EndScreenStoryTest, WithoutTheUpgradeOnlyTheWayOutIsOffered)
{
    StartRun(false);
    Die();
    auto* failed = StageController::Instance()->stageFailedScreen;
    ASSERT_TRUE(Shown(failed));
    EXPECT_FALSE(failed->IsReviveOffered());
    ExpectStory(*failed->story, RunSummary::Capture());
}

TEST_F(EndScreenStoryTest, TheCompleteScreenTellsTheRun)
{
    StartRun(false);
    // The timeline runs out: the stage controller's way to the complete screen.
    StageController::Director()->Stop();
    // Stopping the director does not open the screen at once; the frames give the stage controller
    // time to react and the screen time to appear.
    Frames(30);
    auto* complete = StageController::Instance()->stageCompletedScreen;
    ASSERT_TRUE(Shown(complete));
    ExpectStory(*complete->story, RunSummary::Capture());
    Screenshot("stage_complete");
}

} // namespace
