// Runs the real executable headless, the way a player's process would start and stop.
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "game/run/GameController.h"
#include "game/save/CurrencySave.h"
#include "game/save/LanguageSave.h"
#include "game/save/SaveManager.h"
#include "game/save/StageSave.h"

#include "support/GameProcessTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace Engine::Core;
using Fernhollow::CurrencySave;
using Fernhollow::StageSave;
using Fernhollow::Save::LanguageSave;
using Fernhollow::Save::SaveManager;

namespace {

using Fernhollow::Testing::RunGame;
using Fernhollow::Testing::RunResult;

// Checks what a complete process leaves in its data folder and how it reports a start it cannot
// make. Where a test needs earlier progress, it writes a save through WithSave, runs the game on
// the same folder and opens the save again through WithSave, so the values pass through the file
// in both directions. The other tests prepare the folder or the arguments by hand and look at exit
// status, output and files. Status 1 stands for an unusable data folder here, and 2 for bad
// arguments.
class ProcessTest : public Fernhollow::Testing::GameProcessTest {
protected:
    ProcessTest() : GameProcessTest("fh-process-") {}
};

TEST_F(ProcessTest, HeadlessRunLeavesASaveFile)
{
    // The frame limit makes the process end by itself, and the save is looked for only after that.
    const RunResult run = RunGame("--frames 120 --data-dir " + dir.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(fs::exists(dir / "game_save")) << run.output;
}

TEST_F(ProcessTest, BankedGoldSurvivesANewProcess)
{
    WithSave([](SaveManager& save) { save.GetSave<CurrencySave>("gold")->Deposit(123); });
    // The game reads the gold record on its first frame and writes it back on exit.
    const RunResult run = RunGame("--frames 60 --data-dir " + dir.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Starts at a value that differs from the deposit, so the check passes only if the save was
    // really read.
    int amount = -1;
    WithSave([&](SaveManager& save) { amount = save.GetSave<CurrencySave>("gold")->Amount(); });
    EXPECT_EQ(amount, 123);
}

// The test switch plays the stage asked for, locked or not, and the save
// keeps exactly the stages it had unlocked.
TEST_F(ProcessTest, StageSwitchPlaysThatStageAndLeavesTheUnlocksAlone)
{
    struct Case {
        int reachedBefore;
        int stage;
    };
    // Covers both directions. With 0 reached and stage 2 played, the run must not raise the
    // unlocks to 2; with 3 reached and stage 1 played, it must not lower them to 1.
    for (const Case c : {Case{0, 2}, Case{1, 3}, Case{3, 1}}) {
        SCOPED_TRACE("reached " + std::to_string(c.reachedBefore) + ", --stage " + std::to_string(c.stage));
        // Every case begins with an empty folder, so a stage selected or unlocked by the case
        // before cannot satisfy this one.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        WithSave([&](SaveManager& save) { save.GetSave<StageSave>("Stage")->SetMaxReachedStageId(c.reachedBefore); });
        const RunResult run =
            RunGame("--frames 240 --stage " + std::to_string(c.stage) + " --data-dir " + dir.string());
        ASSERT_EQ(run.exitCode, 0) << run.output;
        // None of these starting values is an expected result, so each one has to be replaced from
        // the save.
        int reached = -1;
        int selected = -1;
        bool playing = false;
        WithSave([&](SaveManager& save) {
            const StageSave* stage = save.GetSave<StageSave>("Stage");
            reached = stage->MaxReachedStageId();
            selected = stage->SelectedStageId();
            playing = stage->IsPlaying();
        });
        EXPECT_EQ(reached, c.reachedBefore);
        EXPECT_EQ(selected, c.stage) << "the run was of the stage asked for";
        EXPECT_TRUE(playing) << "the run had started when the process stopped";
    }
}

// The language switch shows a language for one start; the choice in the save stays.
TEST_F(ProcessTest, LanguageSwitchLeavesTheSavedChoiceAlone)
{
    // The saved code differs from the one given on the command line; if the switch leaked into the
    // save, en would come back instead of zh.
    WithSave([](SaveManager& save) { save.GetSave<LanguageSave>(LanguageSave::SAVE_NAME)->SetCode("zh"); });
    const RunResult run = RunGame("--frames 30 --language en --data-dir " + dir.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string code;
    WithSave([&](SaveManager& save) { code = save.GetSave<LanguageSave>(LanguageSave::SAVE_NAME)->Code(); });
    EXPECT_EQ(code, "zh");

    // A language the game does not offer is refused with a message listing the valid codes, rather
    // than replaced by a default.
    const RunResult unknown = RunGame("--frames 30 --language fr --data-dir " + dir.string());
    EXPECT_NE(unknown.exitCode, 0);
    EXPECT_NE(unknown.output.find("--language needs a language code: zh or en"), std::string::npos) << unknown.output;
}

TEST_F(ProcessTest, CorruptSaveIsKeptAsideAndTheGameRuns)
{
    {
        // The inner block closes the stream, so the bytes are in the file before the game opens
        // it.
        std::ofstream out(dir / "game_save", std::ios::binary);
        out << "this is not a save file at all";
    }
    const RunResult run = RunGame("--frames 30 --data-dir " + dir.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    bool keptAside = false;
    for (const auto& entry : fs::directory_iterator(dir)) {
        // Searching backwards from position 0 can match only at the start of the name, which makes
        // this a prefix test. The fresh game_save is shorter than the prefix and does not match.
        if (entry.path().filename().string().rfind("game_save.corrupt", 0) == 0) {
            keptAside = true;
            std::ifstream in(entry.path(), std::ios::binary);
            std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // The damaged bytes must survive unchanged, so that the player's old file is still
            // there to be examined.
            EXPECT_EQ(content, "this is not a save file at all");
        }
    }
    EXPECT_TRUE(keptAside) << run.output;
    EXPECT_NE(run.output.find("[error]"), std::string::npos) << run.output;
    EXPECT_TRUE(fs::exists(dir / "game_save")) << "a fresh save replaces it";
}

TEST_F(ProcessTest, UnwritableDataFolderIsAClearMessage)
{
    // A regular file stands where a parent folder is needed. Creating a folder below it fails even
    // for a privileged user, whom permission bits would not stop.
    const fs::path blocker = dir / "file-not-folder";
    std::ofstream(blocker) << "x";
    const RunResult run = RunGame("--frames 5 --data-dir " + (blocker / "sub").string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("data folder"), std::string::npos) << run.output;
}

TEST_F(ProcessTest, BadArgumentsPrintUsage)
{
    const RunResult run = RunGame("--frames lots");
    // Status 2 sets a mistake on the command line apart from status 1, a start that failed on its
    // data folder.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("usage: fernhollow"), std::string::npos) << run.output;
}

} // namespace
