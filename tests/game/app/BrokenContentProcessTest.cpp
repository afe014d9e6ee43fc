// The real executable started on a copy of the shipped content with one file damaged: it must
// stop before the main menu with one message naming the file (and the field) and status 1,
// never abort (status 134) when a run begins.
#include "support/GameProcessTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>

namespace fs = std::filesystem;
using Fernhollow::Testing::RunGame;
using Fernhollow::Testing::RunResult;
using ::testing::HasSubstr;

namespace {

// Runs the game on a private copy of the shipped content and judges it by exit status and printed
// output. The table test pairs a damaging step with the words the output must contain, and goes
// through copy, damage, run and check for each entry. The helpers edit files below content, so a
// copy must be in place before they are called. The last test runs an undamaged copy with nearly
// the same command line, which shows that copying alone does not cause the failures.
class BrokenContentProcessTest : public Fernhollow::Testing::GameProcessTest {
protected:
    BrokenContentProcessTest() : GameProcessTest("fh-content-") {}

    void SetUp() override
    {
        GameProcessTest::SetUp();
        content = dir / "content";
        data = dir / "data";
        // Only data is created here; content is left to the recursive copy in each test.
        fs::create_directories(data);
    }

    // Gives back the bytes unchanged; a file that cannot be opened reads as an empty string.
    static std::string Read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the game is started.
    static void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

    // Keeps the first half of the bytes, rounded down: 101 bytes become 50. JSON cut there has
    // lost its closing bracket, so parsing runs into the end of the file.
    void Truncate(const std::string& file) const
    {
        const std::string text = Read(content / file);
        Write(content / file, text.substr(0, text.size() / 2));
    }
    // Replaces the first match of the pattern in a file.
    void Replace(const std::string& file, const std::string& pattern, const std::string& with) const
    {
        const std::string text = Read(content / file);
        // The replacement is a regex format string, where a dollar sign has a special meaning; a
        // literal one would have to be doubled.
        const std::string changed =
            std::regex_replace(text, std::regex(pattern), with, std::regex_constants::format_first_only);
        // Catches a pattern that no longer fits the shipped file, which would otherwise leave the
        // content whole. The assertion returns from Replace only, so the caller's loop carries on
        // with the run.
        ASSERT_NE(changed, text) << pattern << " not in " << file;
        Write(content / file, changed);
    }

    fs::path content;
    fs::path data;
};

TEST_F(BrokenContentProcessTest, BrokenContentStopsTheStartWithOneClearMessage)
{
    struct Case {
        const char* name;
        // Called inside the loop once the fresh copy exists, not while the table is being built.
        std::function<void()> damage;
        std::vector<std::string> mentions;
    };
    // Not every case is a syntax error. 1e300 is well-formed JSON, and 2000000000 even fits a
    // signed 32-bit integer, whose limit is 2147483647, so these must be refused for their value.
    const std::vector<Case> cases = {
        {"truncated enemies", [&] { Truncate("enemies/enemies.json"); }, {"enemies/enemies.json"}},
        {"truncated drops", [&] { Truncate("drops/drops.json"); }, {"drops/drops.json"}},
        {"truncated dissolve", [&] { Truncate("enemies/dissolve.json"); }, {"enemies/dissolve.json"}},
        {"truncated experience", [&] { Truncate("experience/experience.json"); }, {"experience/experience.json"}},
        {"truncated field templates", [&] { Truncate("field/templates.json"); }, {"field/templates.json"}},
        {"truncated particles", [&] { Truncate("drops/particles/gem_sparkle.json"); }, {"gem_sparkle.json"}},
        {"truncated animator", [&] { Truncate("anim/enemies/flap.json"); }, {"flap.json"}},
        {"truncated input actions",
         [&] { Truncate("input/fernhollow.inputactions.json"); },
         {"fernhollow.inputactions.json"}},
        {"truncated project settings", [&] { Truncate("project_settings.json"); }, {"project_settings.json"}},
        {"wrong type",
         [&] { Replace("enemies/enemies.json", R"("hp": *[0-9.]+)", R"("hp": "lots")"); },
         {"enemies/enemies.json", "hp"}},
        {"number beyond range",
         [&] { Replace("enemies/enemies.json", R"("hp": *[0-9.]+)", R"("hp": 1e300)"); },
         {"enemies/enemies.json", "hp"}},
        {"two billion enemies in a wave",
         [&] { Replace("waves/forest.json", R"("enemiesCount": *[0-9]+)", R"("enemiesCount": 2000000000)"); },
         {"waves/forest.json", "enemiesCount"}},
        {"missing sprite", [&] { fs::remove(content / "sprites/enemies/bat.svg"); }, {"enemies/bat"}},
        {"project setting of the wrong type",
         [&] { Write(content / "project_settings.json", R"({"gameSceneName": 5})"); },
         {"project_settings.json", "gameSceneName"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's damage, so each run has one fault only. The copy also needs
        // it, since without an overwrite option it throws on a file that already exists.
        fs::remove_all(content);
        fs::copy(FERNHOLLOW_CONTENT_DIR, content, fs::copy_options::recursive);
        c.damage();
        const RunResult run =
            RunGame("--frames 300 --stage 0 --content-dir " + content.string() + " --data-dir " + data.string());
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_THAT(run.output, HasSubstr("broken content"));
        for (const std::string& m : c.mentions) {
            EXPECT_THAT(run.output, HasSubstr(m));
        }
        // The C++ runtime prints these words when an exception goes uncaught, so their absence
        // shows the error was handled.
        EXPECT_THAT(run.output, ::testing::Not(HasSubstr("terminate called")));
    }
}

TEST_F(BrokenContentProcessTest, TheShippedContentStartsARun)
{
    fs::copy(FERNHOLLOW_CONTENT_DIR, content, fs::copy_options::recursive);
    const RunResult run =
        RunGame("--frames 120 --stage 0 --content-dir " + content.string() + " --data-dir " + data.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, ::testing::Not(HasSubstr("broken content")));
}

} // namespace
