// The game's start with its content cache missing, warm, damaged or out of reach.
#include "support/GameProcessTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using Fernhollow::Testing::RunGame;

// Starts the game with XDG_CACHE_HOME pointing at a place the test chooses, then judges the cache
// by the output or by listing its folder. Start sets the variable in the test process, from where
// the game inherits it, so SetUp notes the earlier value before any start changes it. Both starts
// of a test share one data folder; only the cache location is passed in.
class ContentCacheProcessTest : public Fernhollow::Testing::GameProcessTest {
protected:
    ContentCacheProcessTest() : GameProcessTest("fh-cache-process-") {}

    void SetUp() override
    {
        GameProcessTest::SetUp();
        const char* saved = std::getenv("XDG_CACHE_HOME");
        previous = saved ? saved : "";
    }
    void TearDown() override
    {
        ::setenv("XDG_CACHE_HOME", previous.c_str(), 1);
        GameProcessTest::TearDown();
    }
    Fernhollow::Testing::RunResult Start(const fs::path& cacheHome)
    {
        ::setenv("XDG_CACHE_HOME", cacheHome.c_str(), 1);
        return RunGame("--frames 2 --data-dir " + (dir / "data").string());
    }
    std::string previous;
};

TEST_F(ContentCacheProcessTest, TheGameStartsWithTheCacheOutOfReach)
{
    // The cache folder's parent is a file: nothing can be made there.
    std::ofstream(dir / "not-a-folder") << "x";
    const auto result = Start(dir / "not-a-folder");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("No content cache"), std::string::npos) << result.output;
}

TEST_F(ContentCacheProcessTest, AColdStartFillsTheCacheAndAWarmOneUsesItWithoutRenderingSound)
{
    // Maps each entry's file name to its inode number. A file replaced under the same name by a
    // rename gets another inode, so a rewrite shows even when the bytes are equal.
    auto entries = [&] {
        std::map<std::string, ino_t> found;
        for (const auto& e : fs::directory_iterator(dir / "cache" / "fernhollow")) {
            struct stat info {};
            ::stat(e.path().c_str(), &info);
            found[e.path().filename().string()] = info.st_ino;
        }
        return found;
    };
    const auto cold = Start(dir / "cache");
    // A failed start ends the test here, because listing a cache folder that was never made would
    // throw.
    ASSERT_EQ(cold.exitCode, 0) << cold.output;
    const auto written = entries();
    int sprites = 0;
    for (const auto& [name, inode] : written) {
        sprites += name.starts_with("sprites-") ? 1 : 0;
        EXPECT_FALSE(name.starts_with("sound-")) << "a headless start is silent and renders no clip: " << name;
    }
    EXPECT_GE(sprites, 2) << "one entry per sprite folder";

    const auto warm = Start(dir / "cache");
    ASSERT_EQ(warm.exitCode, 0) << warm.output;
    // Comparing whole maps catches an entry that was added, removed or replaced.
    EXPECT_EQ(entries(), written) << "a warm start rewrites nothing";
}

} // namespace
