// The autoplay bot on the shipped forest with the revive bought: its first
// death is not the end of the run, it takes the revive on the failed screen
// itself, and the second death ends the run.
#include "game/bossfight/BossfightFixture.h"

#include "game/gameplay/autoplay/AutoplayBot.h"
#include "game/gameplay/player/HealthbarBehavior.h"
#include "game/meta/upgrades/UpgradesManager.h"

#include <string>
#include <vector>

namespace BossfightTest {
namespace {

class BotReviveTest : public BossfightFixture {
protected:
    void TearDown() override
    {
        Gameplay::AutoplayBot::onRunEnded = nullptr;
        Gameplay::AutoplayBot::SetBackend(nullptr);
        BossfightFixture::TearDown();
    }

    // Frames in which only the bot presses keys (the fixture's own Frames
    // would confirm the failed screen for it).
    static bool BotFramesUntil(const std::function<bool()>& condition, int limit)
    {
        for (int i = 0; i < limit && !condition(); ++i) {
            Engine::Core::FrameLoop::RunFrame(FRAME);
        }
        return condition();
    }

    static float HP() { return Player()->healthbar->HP(); }
};

TEST_F(BotReviveTest, TakesABoughtReviveAndEndsTheRunAtTheNextDeath)
{
    UpgradesManager* upgrades = GameController::GetUpgradesManager();
    ASSERT_NE(upgrades, nullptr);
    upgrades->IncrementUpgradeLevel(Upgrades::UpgradeType::Revive);
    ASSERT_TRUE(upgrades->IsUpgradeAcquired(Upgrades::UpgradeType::Revive));
    StartRun(FOREST, 1.0f);
    StageController::Director()->Pause();
    StageController::EnemiesSpawner()->KillEveryEnemy();
    std::vector<std::string> ends;
    Gameplay::AutoplayBot::onRunEnded = [&ends](const Gameplay::AutoplayBot::Summary& summary) {
        ends.push_back(summary.outcome);
    };
    Gameplay::AutoplayBot::SetBackend(keys);
    Engine::Core::GameObject::Create("Bot")->AddComponent<Gameplay::AutoplayBot>();
    BotFramesUntil([] { return false; }, 30);

    Player()->TakeDamage(1.0e12f);
    ASSERT_TRUE(BotFramesUntil([] { return HP() > 0.0f && !Player()->IsInvincible(); }, 900))
        << "the bot confirms the revive the failed screen offers";
    EXPECT_TRUE(ends.empty()) << "a death with a revive in hand does not end the run";

    Player()->TakeDamage(1.0e12f);
    ASSERT_TRUE(BotFramesUntil([&ends] { return !ends.empty(); }, 900));
    EXPECT_EQ(ends.front(), "failed");
    BotFramesUntil([] { return false; }, 300);
    EXPECT_LE(HP(), 0.0f) << "one revive only";
    EXPECT_EQ(ends.size(), 1u);
}

} // namespace
} // namespace BossfightTest
