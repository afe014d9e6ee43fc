// A preset that lays a chest beside the player, on the real executable: the
// chest is picked up, the window holds the game still while it reveals, and
// what the chest drew is held at the end of the run.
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

class ChestPresetProcessTest : public Fernhollow::Testing::GameProcessTest {
protected:
    ChestPresetProcessTest() : GameProcessTest("fh-chest-") {}

    nlohmann::json Run(const std::string& preset, int frames, const std::string& name) const
    {
        const fs::path file = dir / (name + ".json");
        std::ofstream(file, std::ios::binary) << preset;
        const RunResult run = RunGame("--headless --mute --stage 0 --frames " + std::to_string(frames) +
                                      " --data-dir " + (dir / ("data-" + name)).string() + " --preset " +
                                      file.string() + " --summary-json " + (dir / (name + "-summary.json")).string());
        EXPECT_EQ(run.exitCode, 0) << run.output;
        std::ifstream in(dir / (name + "-summary.json"));
        return nlohmann::json::parse(in, nullptr, false);
    }

    static int Levels(const nlohmann::json& summary)
    {
        int levels = 0;
        for (const auto& ability : summary["abilities"]) {
            levels += ability["level"].get<int>() + 1;
        }
        return levels;
    }
};

TEST_F(ChestPresetProcessTest, AChestBesideThePlayerOpensItsWindowAndGrantsWhileTimeStandsStill)
{
    const std::string abilities = R"("abilities": [ { "abilityType": "WoodenWand", "level": 2 } ])";
    const nlohmann::json without = Run("{ \"startTime\": 60, \"xpLevel\": 5, " + abilities + " }", 700, "plain");
    const nlohmann::json with =
        Run("{ \"startTime\": 60, \"xpLevel\": 5, " + abilities + ", \"chests\": [[0.6, 0.0]] }", 700, "chest");
    ASSERT_TRUE(without.is_object());
    ASSERT_TRUE(with.is_object());
    // Without the chest the run went on for the whole ~11.7 s; with it the
    // window stopped game time within a second of the start and keeps it stopped
    // until Take, which nobody presses here.
    EXPECT_GT(without["time"].get<double>(), 60.0 + 9.0);
    EXPECT_LT(with["time"].get<double>(), 60.0 + 2.0);
    // One, three or five levels more than the preset held.
    const int gained = Levels(with) - Levels(without);
    EXPECT_TRUE(gained == 1 || gained == 3 || gained == 5) << gained;
    // The coins are the window's to bank on Take.
    EXPECT_EQ(with["gold"].get<int>(), 0);
}

TEST_F(ChestPresetProcessTest, APresetChestThatIsNotAPairIsRefusedNamingTheField)
{
    const fs::path file = dir / "broken.json";
    std::ofstream(file, std::ios::binary) << R"({ "startTime": 0, "xpLevel": 0, "abilities": [], "chests": [[1.0]] })";
    const RunResult run = RunGame("--headless --mute --stage 0 --frames 5 --data-dir " + (dir / "data").string() +
                                  " --preset " + file.string());
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("chests"), std::string::npos) << run.output;
}

} // namespace
