// `--summary-json` and `--preset` on the real executable: what the file says
// a run came to, and how a broken preset is refused.
#include "support/GameProcessTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using Fernhollow::Testing::RunGame;
using Fernhollow::Testing::RunResult;

// The preset, the data folder and the summary all lie under the base fixture's dir, so the paths
// given to the game and the paths checked afterwards come from one place.
class RunSummaryProcessTest : public Fernhollow::Testing::GameProcessTest {
protected:
    RunSummaryProcessTest() : GameProcessTest("fh-summary-") {}

    fs::path Write(const std::string& name, const std::string& text) const
    {
        const fs::path file = dir / name;
        // The stream is a temporary, destroyed at the end of this statement, so the text is
        // flushed and closed before a test hands the path to the game.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    nlohmann::json ReadSummary() const
    {
        std::ifstream in(dir / "summary.json");
        // With exceptions off, a missing or malformed file gives a discarded value instead of a
        // throw; the callers' is_object() check then fails and prints the game's output.
        return nlohmann::json::parse(in, nullptr, false);
    }

    std::string Args(const std::string& more) const
    {
        // Runs that are meant to be refused ask for a summary too, so a missing file there means
        // none was written, not that none was requested.
        return "--data-dir " + (dir / "data").string() + " --summary-json " + (dir / "summary.json").string() + " " +
            more;
    }
};

TEST_F(RunSummaryProcessTest, ARunCutShortByTheEndOfItsFramesIsWrittenAsLeftWithWhatItsWeaponDid)
{
    // Ten seconds of autoplay: the wand has hit something by then.
    const RunResult run = RunGame(Args("--autoplay --stage 0 --frames 600"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json summary = ReadSummary();
    ASSERT_TRUE(summary.is_object()) << run.output;
    EXPECT_EQ(summary["stage"], 0);
    EXPECT_EQ(summary["outcome"], "left");
    // 600 frames at 60 a second come to 10 s. The window tolerates a run clock somewhat behind the
    // frames, but a clock counted twice would read 20 and fail.
    EXPECT_GT(summary["time"].get<double>(), 5.0);
    EXPECT_LT(summary["time"].get<double>(), 11.0);
    EXPECT_GE(summary["level"].get<int>(), 1);
    EXPECT_GE(summary["kills"].get<int>(), 1);
    EXPECT_GE(summary["gold"].get<int>(), 0);
    ASSERT_TRUE(summary["abilities"].is_array());
    // Stops the test here, because the first element is read next and an empty array has none.
    ASSERT_FALSE(summary["abilities"].empty());
    const nlohmann::json& weapon = summary["abilities"][0];
    EXPECT_EQ(weapon["type"], 1000);
    EXPECT_EQ(weapon["name"], "WoodenWand");
    EXPECT_GE(weapon["level"].get<int>(), 0);
    EXPECT_GT(weapon["damage"].get<double>(), 0.0);
    EXPECT_GE(weapon["kills"].get<int>(), 1);
    int abilityKills = 0;
    for (const auto& ability : summary["abilities"]) {
        abilityKills += ability["kills"].get<int>();
    }
    // The sum may fall short of the run's total but not pass it: with 5 kills in the run, two
    // abilities credited with 3 each would give 6.
    EXPECT_LE(abilityKills, summary["kills"].get<int>()) << "no kill counts twice";
    // The one-line autoplay summary stays.
    EXPECT_EQ(run.output.find("autoplay: time"), std::string::npos) << "the bot has not ended the run";
}

TEST_F(RunSummaryProcessTest, APresetStartsTheRunAtItsTimeAndLevelWithItsAbilities)
{
    const fs::path preset = Write("preset.json", R"({ "startTime": 42, "xpLevel": 7,
        "abilities": [ { "abilityType": "Meteor", "level": 4 }, { "abilityType": "Magnet", "level": 1 } ] })");
    const RunResult run = RunGame(Args("--stage 0 --frames 360 --preset " + preset.string()));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json summary = ReadSummary();
    ASSERT_TRUE(summary.is_object()) << run.output;
    EXPECT_GE(summary["time"].get<double>(), 42.0);
    // 360 frames add 6 s, so the clock should end near 42 + 6 = 48. A run that ignored startTime
    // would end near 6.
    EXPECT_LT(summary["time"].get<double>(), 49.0);
    // A lower bound, because experience gained during the six seconds may raise the level further.
    EXPECT_GE(summary["level"].get<int>(), 8) << "the preset's level, counted from 1 as the screen shows it";
    ASSERT_EQ(summary["abilities"].size(), 2u) << "exactly the preset's abilities: no starting weapon";
    EXPECT_EQ(summary["abilities"][0]["name"], "Meteor");
    EXPECT_EQ(summary["abilities"][0]["type"], 206);
    EXPECT_EQ(summary["abilities"][0]["level"], 4);
    EXPECT_GT(summary["abilities"][0]["damage"].get<double>(), 0.0);
    EXPECT_EQ(summary["abilities"][1]["name"], "Magnet");
    EXPECT_EQ(summary["abilities"][1]["level"], 1);
    EXPECT_EQ(summary["abilities"][1]["damage"].get<double>(), 0.0) << "a passive hurts nothing";
}

TEST_F(RunSummaryProcessTest, ABrokenPresetIsRefusedWithTheFileAndTheFieldAtFault)
{
    // The third l in the ability's name is intended; with the spelling corrected the test would
    // lose its broken field.
    const fs::path preset = Write("bad.json", R"({ "startTime": 0, "xpLevel": 0,
        "abilities": [ { "abilityType": "Fireballl", "level": 0 } ] })");
    const RunResult run = RunGame(Args("--stage 0 --frames 30 --preset " + preset.string()));
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("bad.json"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("abilityType"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(dir / "summary.json")) << "no run was played";

    // Nothing writes none.json, so this covers a preset that cannot be opened, as opposed to one
    // with bad content.
    const RunResult missing = RunGame(Args("--stage 0 --frames 30 --preset " + (dir / "none.json").string()));
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_NE(missing.output.find("none.json"), std::string::npos) << missing.output;
}

TEST_F(RunSummaryProcessTest, APresetNeedsAStage)
{
    // The empty ability list keeps the preset plain: what the output must name is the absent
    // --stage option.
    const fs::path preset = Write("preset.json", R"({ "startTime": 0, "xpLevel": 0, "abilities": [] })");
    const RunResult run = RunGame(Args("--frames 30 --preset " + preset.string()));
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("--stage"), std::string::npos) << run.output;
}

} // namespace
