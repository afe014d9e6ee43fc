// The real executable plays every shipped stage that holds a boss to its end,
// the bot at the controls and the player untouchable, and the run summary
// lists each fight as won.
#include "support/GameProcessTest.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Fernhollow::Testing::RunGame;
using Fernhollow::Testing::RunResult;

// A boss as the run reports it: name appears in both the log and the JSON summary, type is the
// number in the summary.
struct Fight {
    const char* name;
    int type;
};
// A stage to play, with the play time in seconds that its frame limit is built from.
struct StageBosses {
    int stage;
    int seconds;
    // The fights of the stage's timeline, in order, as the summary names them.
    std::vector<Fight> bosses;
};

// Order matters twice: runs are matched to stages by index, and each bosses list is compared entry
// by entry with the summary.
const StageBosses STAGES[] = {
    {0, 600, {{"MegaSlime", 1}}},
    {1, 300, {{"QueenWasp", 2}, {"Crab", 3}}},
    {2, 480, {{"Void", 4}}},
    {3, 300, {{"Bell", 5}, {"Mask", 0}}},
};

// Parsing with exceptions off turns a missing or malformed file into a discarded value, which the
// caller's is_object check rejects.
nlohmann::json ReadJson(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

class BossStagesProcessTest : public Fernhollow::Testing::GameProcessTest {
protected:
    BossStagesProcessTest() : GameProcessTest("fh-boss-stages-") {}
};

// The rest of the line after the first occurrence of prefix, or an empty string if it is absent.
// Output ending without a newline also works, because substr clamps the oversized count to the
// end.
std::string Line(const std::string& output, const std::string& prefix)
{
    const std::size_t at = output.find(prefix);
    if (at == std::string::npos) {
        return {};
    }
    return output.substr(at + prefix.size(), output.find('\n', at) - at - prefix.size());
}

TEST_F(BossStagesProcessTest, TheBotFinishesEveryBossStageWithItsBossesDefeated)
{
    // The stages play side by side, each in its own data folder.
    std::vector<std::future<RunResult>> runs;
    for (const StageBosses& s : STAGES) {
        // Separate folders keep the parallel processes from overwriting each other's data and
        // summary.json.
        const std::filesystem::path folder = dir / ("stage" + std::to_string(s.stage));
        std::filesystem::create_directories(folder);
        // Room for the stage plus five minutes of fighting; a stuck fight ends the process there.
        const int frames = (s.seconds + 300) * 60;
        const std::string args = "--autoplay --invincible --stage " + std::to_string(s.stage) + " --frames " +
            std::to_string(frames) + " --data-dir " + folder.string() + " --summary-json " +
            (folder / "summary.json").string();
        // std::launch::async starts each run at once instead of deferring it to get(). The lambda
        // copies args, which goes out of scope when this iteration ends.
        runs.push_back(std::async(std::launch::async, [args] { return RunGame(args); }));
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const StageBosses& s = STAGES[i];
        SCOPED_TRACE("stage " + std::to_string(s.stage));
        // Blocks until this stage's process ends. If an assertion leaves the test early, the
        // remaining futures still wait for their runs when destroyed.
        const RunResult run = runs[i].get();
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const std::string summary = Line(run.output, "autoplay: ");
        ASSERT_FALSE(summary.empty()) << "the bot never saw the run end:\n" << run.output;
        EXPECT_NE(summary.find("outcome complete"), std::string::npos) << summary;
        const nlohmann::json summaryJson = ReadJson(dir / ("stage" + std::to_string(s.stage)) / "summary.json");
        ASSERT_TRUE(summaryJson.is_object()) << run.output;
        EXPECT_EQ(summaryJson.value("outcome", ""), "completed") << summaryJson.dump();
        ASSERT_TRUE(summaryJson.contains("bosses")) << summaryJson.dump();
        const nlohmann::json& list = summaryJson["bosses"];
        ASSERT_TRUE(list.is_array()) << summaryJson.dump();
        ASSERT_EQ(list.size(), s.bosses.size()) << summaryJson.dump();
        for (std::size_t b = 0; b < s.bosses.size(); ++b) {
            // The defaults make a missing key fail its comparison: no listed boss has an empty
            // name or type -1.
            EXPECT_EQ(list[b].value("name", ""), s.bosses[b].name) << summaryJson.dump();
            EXPECT_EQ(list[b].value("type", -1), s.bosses[b].type) << summaryJson.dump();
            EXPECT_TRUE(list[b].value("defeated", false)) << summaryJson.dump();
        }
        for (const Fight& fight : s.bosses) {
            const std::string name = fight.name;
            EXPECT_EQ(run.output.find("No boss fight is authored for boss kind " + name), std::string::npos)
                << "every boss of the stage is fought";
            const std::size_t at = run.output.find("Boss " + name + " is defeated");
            EXPECT_NE(at, std::string::npos) << run.output;
            if (at != std::string::npos) {
                // Keeps the defeat line, up to its newline, in the test report.
                RecordProperty("stage" + std::to_string(s.stage) + "_" + name,
                               run.output.substr(at, run.output.find('\n', at) - at));
            }
        }
    }
}

} // namespace
