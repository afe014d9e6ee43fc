// Runs the real executable with the autoplay bot at the controls, then reads the
// save it leaves behind in this process to see what the run actually did.
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "game/run/GameController.h"
#include "game/save/AbilitiesSave.h"
#include "game/save/SaveManager.h"
#include "game/save/StageSave.h"

#include "support/GameProcessTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <unistd.h>

namespace Fernhollow::Abilities {
// Failure messages show ability ids rather than raw bytes.
inline void PrintTo(AbilityType type, std::ostream* out) { *out << static_cast<int>(type); }
} // namespace Fernhollow::Abilities

namespace fs = std::filesystem;
using namespace Engine::Core;
using Fernhollow::StageSave;
using Fernhollow::Abilities::AbilitiesSave;
using Fernhollow::Abilities::AbilitySave;
using Fernhollow::Abilities::AbilityType;
using Fernhollow::Save::SaveManager;

namespace {

// Long enough for the bot to kill and collect its way through a few level-up windows.
constexpr int PLAY_FRAMES = 3000;
constexpr int CONTINUE_FRAMES = 5;
constexpr float FRAME_SECONDS = 1.0f / 60.0f;
constexpr float STAGE_ZERO_SECONDS = 600.0f;
// Well past the three seconds left, so only the bot quitting ends the process early.
constexpr int FINISH_FRAMES = 1200;

using Fernhollow::Testing::RunGame;
using Fernhollow::Testing::RunResult;

// What a run leaves in the store, copied out so it outlives the save manager.
struct RunState {
    bool isPlaying = false;
    int selectedStage = -1;
    int xpLevel = -1;
    float xp = -1.0f;
    int kills = -1;
    float time = -1.0f;
    std::map<AbilityType, int> abilities;

    // One point per ability held plus one per upgrade: each level-up pick adds one.
    int AbilityPoints() const
    {
        int points = 0;
        for (const auto& [type, level] : abilities) {
            points += level + 1;
        }
        return points;
    }
};

std::string Describe(const RunState& state)
{
    std::string text = "playing " + std::to_string(state.isPlaying) + " stage " + std::to_string(state.selectedStage) +
        " XPLEVEL " + std::to_string(state.xpLevel) + " XP " + std::to_string(state.xp) + " kills " +
        std::to_string(state.kills) + " time " + std::to_string(state.time) + " abilities [";
    for (const auto& [type, level] : state.abilities) {
        text += " " + std::to_string(static_cast<int>(type)) + ":" + std::to_string(level);
    }
    return text + " ]";
}

class AutoplayProcessTest : public Fernhollow::Testing::GameProcessTest {
protected:
    AutoplayProcessTest() : GameProcessTest("fh-autoplay-") {}

    RunState ReadState()
    {
        RunState state;
        WithSave([&state](SaveManager& manager) {
            if (const StageSave* stage = manager.GetSave<StageSave>("Stage")) {
                state.isPlaying = stage->IsPlaying();
                state.selectedStage = stage->SelectedStageId();
                state.xpLevel = stage->XPLEVEL();
                state.xp = stage->XP();
                state.kills = stage->EnemiesKilled();
                state.time = stage->Time();
            }
            if (const AbilitiesSave* abilities = manager.GetSave<AbilitiesSave>("Abilities Save")) {
                for (const AbilitySave& entry : abilities->SavedAbilities()) {
                    int& level = state.abilities.try_emplace(entry.AbilityType(), entry.Level()).first->second;
                    level = std::max(level, entry.Level());
                }
            }
        });
        return state;
    }

    // Moves the interrupted run's clock, as if the player had been cut short at that moment.
    void SetRunTime(float seconds)
    {
        WithSave([seconds](SaveManager& manager) { manager.GetSave<StageSave>("Stage")->SetTime(seconds); });
    }

    RunResult Play(int frames)
    {
        return RunGame("--autoplay --stage 0 --frames " + std::to_string(frames) + " --data-dir " + dir.string());
    }
};

TEST_F(AutoplayProcessTest, BotPlaysStageZeroAndTheSaveShowsProgress)
{
    // A barely started run is the baseline: the starting weapon only, no level-ups yet.
    const RunResult start = Play(60);
    ASSERT_EQ(start.exitCode, 0) << start.output;
    const RunState fresh = ReadState();
    ASSERT_TRUE(fresh.isPlaying) << Describe(fresh);
    EXPECT_EQ(fresh.xpLevel, 0) << Describe(fresh);
    ASSERT_FALSE(fresh.abilities.empty()) << "the run starts with a weapon: " << Describe(fresh);

    const RunResult run = Play(PLAY_FRAMES);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    const RunState played = ReadState();
    RecordProperty("fresh", Describe(fresh));
    RecordProperty("played", Describe(played));

    EXPECT_TRUE(played.isPlaying) << "the frame limit cut the run, it did not end: " << Describe(played);
    EXPECT_EQ(played.selectedStage, 0) << Describe(played);
    // XPLEVEL counts from 0, so 2 means the player saw level 3 on screen.
    EXPECT_GE(played.xpLevel, 2) << Describe(played) << "\n" << run.output;
    EXPECT_GT(played.kills, 0) << Describe(played);
    EXPECT_GT(played.time, 0.0f) << Describe(played);
    EXPECT_LE(played.time, PLAY_FRAMES * FRAME_SECONDS + 0.5f) << Describe(played);
    // Every level reached went through the level-up window, and each confirmed card adds a point; the
    // bot takes a moment to walk to its card, so the last window may still be open when the frames run out.
    EXPECT_GE(played.AbilityPoints(), fresh.AbilityPoints() + played.xpLevel - 1)
        << "fresh " << Describe(fresh) << "\nplayed " << Describe(played);
    for (const auto& [type, level] : fresh.abilities) {
        EXPECT_TRUE(played.abilities.count(type)) << "starting ability " << static_cast<int>(type) << " was lost";
    }
}

TEST_F(AutoplayProcessTest, InterruptedRunContinuesWhereItStopped)
{
    const RunResult first = Play(PLAY_FRAMES);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const RunState before = ReadState();
    ASSERT_TRUE(before.isPlaying) << Describe(before);
    // Nothing to compare if the first run never got going.
    ASSERT_GE(before.xpLevel, 1) << Describe(before);
    ASSERT_GT(before.kills, 0) << Describe(before);
    ASSERT_GT(before.time, 0.0f) << Describe(before);

    const RunResult again =
        RunGame("--continue --frames " + std::to_string(CONTINUE_FRAMES) + " --data-dir " + dir.string());
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(again.output.find("no interrupted run"), std::string::npos) << again.output;
    const RunState after = ReadState();
    RecordProperty("before", Describe(before));
    RecordProperty("after", Describe(after));

    EXPECT_TRUE(after.isPlaying) << Describe(after);
    EXPECT_EQ(after.selectedStage, before.selectedStage);
    EXPECT_EQ(after.xpLevel, before.xpLevel) << "before " << Describe(before) << "\nafter " << Describe(after);
    EXPECT_FLOAT_EQ(after.xp, before.xp) << "before " << Describe(before) << "\nafter " << Describe(after);
    EXPECT_EQ(after.kills, before.kills) << "before " << Describe(before) << "\nafter " << Describe(after);
    EXPECT_EQ(after.abilities, before.abilities) << "before " << Describe(before) << "\nafter " << Describe(after);
    EXPECT_GE(after.time, before.time) << "before " << Describe(before) << "\nafter " << Describe(after);
    EXPECT_LE(after.time, before.time + CONTINUE_FRAMES * FRAME_SECONDS + 1.0f)
        << "before " << Describe(before) << "\nafter " << Describe(after);
}

// Abilities a fresh run may hold at this point: none yet (the game scene may
// not have started in a few frames) or the starting ones, never the old run's.
bool HeldOnlyFreshAbilities(const std::map<AbilityType, int>& held, const std::map<AbilityType, int>& fresh)
{
    for (const auto& [type, level] : held) {
        auto it = fresh.find(type);
        if (it == fresh.end() || it->second != level) {
            return false;
        }
    }
    return true;
}

TEST_F(AutoplayProcessTest, NewRunCutShortDoesNotInheritTheLastRun)
{
    // What a new run holds before anything has been picked or killed: the starting weapon only.
    const RunResult baseline = Play(60);
    ASSERT_EQ(baseline.exitCode, 0) << baseline.output;
    const RunState fresh = ReadState();
    ASSERT_EQ(fresh.kills, 0) << Describe(fresh);

    const RunResult first = Play(PLAY_FRAMES);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const RunState old = ReadState();
    ASSERT_GT(old.kills, 0) << Describe(old);
    ASSERT_NE(old.abilities, fresh.abilities) << Describe(old);
    fs::copy_file(dir / "game_save", dir / "old_run", fs::copy_options::overwrite_existing);

    // A new run that the process ends a few frames in, before anything dies, then is continued.
    for (const int frames : {CONTINUE_FRAMES, 60}) {
        SCOPED_TRACE("new run cut after " + std::to_string(frames) + " frames");
        fs::copy_file(dir / "old_run", dir / "game_save", fs::copy_options::overwrite_existing);
        const RunResult started =
            RunGame("--stage 0 --frames " + std::to_string(frames) + " --data-dir " + dir.string());
        ASSERT_EQ(started.exitCode, 0) << started.output;
        const RunState cut = ReadState();
        EXPECT_EQ(cut.xpLevel, 0) << Describe(cut);
        EXPECT_EQ(cut.kills, 0) << "old run " << Describe(old) << "\nnew run " << Describe(cut);
        EXPECT_TRUE(HeldOnlyFreshAbilities(cut.abilities, fresh.abilities))
            << "old run " << Describe(old) << "\nnew run " << Describe(cut);

        const RunResult again =
            RunGame("--continue --frames " + std::to_string(CONTINUE_FRAMES) + " --data-dir " + dir.string());
        ASSERT_EQ(again.exitCode, 0) << again.output;
        const RunState continued = ReadState();
        EXPECT_EQ(continued.xpLevel, 0) << Describe(continued);
        EXPECT_EQ(continued.kills, 0) << "old run " << Describe(old) << "\ncontinued " << Describe(continued);
        EXPECT_TRUE(HeldOnlyFreshAbilities(continued.abilities, fresh.abilities))
            << "old run " << Describe(old) << "\ncontinued " << Describe(continued);
    }
}

TEST_F(AutoplayProcessTest, BotFinishesTheStageAndPrintsTheSummary)
{
    // The first stage lasts ten minutes; resuming a real run three seconds before the end
    // lets the bot play to the finish without ten minutes of frames.
    const RunResult start = Play(PLAY_FRAMES);
    ASSERT_EQ(start.exitCode, 0) << start.output;
    const RunState before = ReadState();
    ASSERT_GE(before.xpLevel, 1) << Describe(before);
    ASSERT_GT(before.kills, 0) << Describe(before);
    SetRunTime(STAGE_ZERO_SECONDS - 3.0f);

    const RunResult run =
        RunGame("--autoplay --continue --frames " + std::to_string(FINISH_FRAMES) + " --data-dir " + dir.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::size_t line = run.output.find("autoplay: ");
    ASSERT_NE(line, std::string::npos) << "the bot quit without a summary:\n" << run.output;
    const std::string summary = run.output.substr(line, run.output.find('\n', line) - line);
    RecordProperty("summary", summary);
    int minutes = -1;
    int seconds = -1;
    int level = -1;
    int kills = -1;
    int gold = -1;
    char outcome[32] = {};
    ASSERT_EQ(std::sscanf(summary.c_str(), "autoplay: time %d:%d level %d kills %d gold %d outcome %31s", &minutes,
                          &seconds, &level, &kills, &gold, outcome),
              6)
        << summary;
    EXPECT_STREQ(outcome, "complete") << summary;
    EXPECT_EQ(minutes * 60 + seconds, static_cast<int>(STAGE_ZERO_SECONDS)) << summary;
    // The summary belongs to the continued run, not to a fresh one.
    // The summary shows the level as the screen does (the saved level counts from 0).
    EXPECT_EQ(level, before.xpLevel + 1) << summary << "\nsaved " << Describe(before);
    EXPECT_GE(kills, before.kills) << summary << "\nsaved " << Describe(before);
    EXPECT_GE(gold, 0) << summary;
    EXPECT_EQ(run.output.find("outcome failed"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;

    const RunState after = ReadState();
    EXPECT_FALSE(after.isPlaying) << "a finished run is not continued again: " << Describe(after);
}

} // namespace
