// A chest picked up in the real game scene: the window reveals what the
// ability manager drew, the levels are granted, Take banks the coins into the
// run's gold and play resumes.
#include "GameSceneFixture.h"

#include "engine/ui/Button.h"
#include "game/gameplay/drops/DropManager.h"
#include "game/save/CurrencySave.h"
#include "game/ui/GameScreenBehavior.h"
#include "game/ui/chest/ChestLineBehavior.h"
#include "game/ui/chest/ChestWindowBehavior.h"

#include <map>

namespace {

using namespace Fernhollow::Abilities;
using namespace GameSceneTesting;
using Fernhollow::UI::ChestWindowBehavior;

struct Case {
    // 0, 1, 2 for one, three and five abilities.
    int tier;
    bool skip;
};

std::string CaseName(const ::testing::TestParamInfo<Case>& info)
{
    return "Tier" + std::to_string(info.param.tier) + (info.param.skip ? "Skipped" : "Watched");
}

class ChestWindowTest : public GameSceneFixture<::testing::TestWithParam<Case>> {
protected:
    static ChestWindowBehavior* Window() { return StageController::GameScreen()->ChestWindow(); }

    static std::map<AbilityType, int> Levels()
    {
        std::map<AbilityType, int> levels;
        AbilityManager* manager = StageController::AbilityManager();
        for (AbilityType type : manager->GetAcquiredAbilityTypes()) {
            levels[type] = manager->GetAbilityLevel(type);
        }
        return levels;
    }

    // The game pauses while the window is open, so frames go by on real time only.
    static void UntilOrTimeout(const std::function<bool()>& done, int frames)
    {
        for (int i = 0; i < frames && !done(); ++i) {
            Frames(1);
        }
    }
};

TEST_P(ChestWindowTest, AChestPickedUpRevealsItsTierGrantsTheLevelsAndBanksItsCoins)
{
    const Case& c = GetParam();
    AbilityManager* manager = StageController::AbilityManager();
    manager->chestChanceTier5 = c.tier == 2 ? 1.0f : 0.0f;
    manager->chestChanceTier3 = c.tier == 1 ? 1.0f : 0.0f;
    ChestWindowBehavior* window = Window();
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(window->IsOpen());
    const std::map<AbilityType, int> before = Levels();
    const std::int32_t goldBefore = GameController::TempGold()->Amount();

    const Engine::Core::Vector3 at = PlayerBehavior::Player()->GetTransform()->Position();
    StageController::DropManager()->Drop(Fernhollow::Drops::DropType::Chest, {at.x + 0.2f, at.y, 0.0f});
    UntilOrTimeout([&] { return window->IsOpen(); }, 120);
    ASSERT_TRUE(window->IsOpen()) << "the chest opened its window";
    EXPECT_EQ(Engine::Time::Clock::TimeScale(), 0.0f) << "the game is paused behind it";
    EXPECT_TRUE(window->IsAnimationPlaying());
    EXPECT_FALSE(window->IsTakeButtonReady());
    EXPECT_FALSE(StageController::GameScreen()->IsSettingsInputSubscribed()) << "Escape cannot pause over it";

    // One line per awarded ability, none for the rest.
    const int awarded = c.tier == 2 ? 5 : (c.tier == 1 ? 3 : 1);
    int lines = 0;
    for (auto* line : window->lines) {
        lines += line->GetGameObject()->ActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(lines, awarded);
    // What was drawn is already granted, whatever the window shows.
    const std::map<AbilityType, int> after = Levels();
    int gained = 0;
    for (const auto& [type, level] : after) {
        const auto it = before.find(type);
        gained += level - (it != before.end() ? it->second : -1);
    }
    EXPECT_EQ(gained, awarded) << "each awarded line is one level";

    const double openedAt = Engine::Time::Clock::UnscaledNow();
    if (c.skip) {
        // Half-way through the reveal, a tap.
        UntilOrTimeout([&] { return Engine::Time::Clock::UnscaledNow() - openedAt > 2.5; }, 600);
        ASSERT_TRUE(window->IsAnimationPlaying());
        EXPECT_LT(window->CoinsShown(), window->CoinsReward()) << "the counter was still running";
        window->backgroundButton->Press();
        EXPECT_FALSE(window->IsAnimationPlaying());
        EXPECT_EQ(window->CoinsShown(), window->CoinsReward());
        EXPECT_TRUE(window->IsTakeButtonReady());
        for (auto* line : window->lines) {
            if (line->GetGameObject()->ActiveSelf()) {
                EXPECT_TRUE(line->IsStopped()) << "every awarded ability shows at once";
            }
        }
    } else {
        UntilOrTimeout([&] { return window->IsTakeButtonReady(); }, 60 * 12);
        ASSERT_TRUE(window->IsTakeButtonReady());
        const double revealed = Engine::Time::Clock::UnscaledNow() - openedAt;
        // Lines stop 5 s + 0.5 s per line after opening; the counter 0.8 s later
        // than that and 0.3 s past the last line, then the button fades in.
        EXPECT_GT(revealed, window->linesAnimationDuration + 0.5 * (awarded - 1));
        EXPECT_LT(revealed, window->linesAnimationDuration + 0.5 * (awarded - 1) + 1.5);
    }
    EXPECT_EQ(Engine::Time::Clock::TimeScale(), 0.0f);
    EXPECT_EQ(Levels(), after) << "the window grants nothing of its own";

    const int reward = window->CoinsReward();
    EXPECT_GE(reward, 100 + 50 * c.tier);
    EXPECT_LT(reward, 150 + 50 * c.tier);
    window->takeButton->Press();
    UntilOrTimeout([&] { return !window->IsOpen(); }, 120);
    EXPECT_FALSE(window->IsOpen());
    EXPECT_EQ(Engine::Time::Clock::TimeScale(), 1.0f) << "play resumed";
    EXPECT_EQ(GameController::TempGold()->Amount(), goldBefore + reward);
    EXPECT_TRUE(StageController::GameScreen()->IsSettingsInputSubscribed());
    // A second press on the way out banks nothing more.
    window->takeButton->Press();
    EXPECT_EQ(GameController::TempGold()->Amount(), goldBefore + reward);
}

INSTANTIATE_TEST_SUITE_P(Chests, ChestWindowTest,
                         ::testing::Values(Case{0, false}, Case{1, false}, Case{2, false}, Case{0, true}, Case{1, true},
                                           Case{2, true}),
                         CaseName);

} // namespace
