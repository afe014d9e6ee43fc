/*
 * Checks a store of string and integer preferences that is kept as one JSON object in a file. The
 * constructor loads the file, setters change memory only, and Save writes everything back. To see
 * what really reached the disk, the tests build a second Preferences on the same folder or read
 * the raw file. Files that cannot be used are logged and treated as empty, and the store must
 * remain usable afterwards.
 */
#include "engine/prefs/Preferences.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/stat.h>
#include <unistd.h>

using Engine::Core::LogCapture;
using Engine::Core::LogLevel;
using Engine::Prefs::Preferences;
namespace fs = std::filesystem;

namespace {
// Gives each test an empty folder of its own. WriteFile and ReadFile touch the preferences file
// directly, so tests can plant contents the store would never write and see the exact bytes it
// saved.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() /
            ("fernhollow-prefs-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    void WriteFile(const std::string& text)
    {
        std::ofstream out(folder / Preferences::FILE_NAME, std::ios::binary);
        out << text;
    }

    std::string ReadFile()
    {
        std::ifstream in(folder / Preferences::FILE_NAME, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path folder;
};
} // namespace

TEST_F(PreferencesTest, ValuesSurviveASaveAndAReload)
{
    {
        // The block ends this store's life before the reload, so the values can only come from the
        // file.
        Preferences prefs(folder);
        prefs.SetString("save", "{\"versionId\":\"\"}");
        prefs.SetInt("Privacy_Accept_VRENK", 1);
        // The smallest int, written as a difference because 2147483648 does not fit an int
        // literal. It tests the edge of the range that loading accepts.
        prefs.SetInt("negative", -2147483647 - 1);
        ASSERT_TRUE(prefs.Save());
    }
    Preferences reloaded(folder);
    EXPECT_EQ(reloaded.GetString("save"), "{\"versionId\":\"\"}");
    EXPECT_EQ(reloaded.GetInt("Privacy_Accept_VRENK"), 1);
    EXPECT_EQ(reloaded.GetInt("negative"), -2147483647 - 1);
    EXPECT_TRUE(reloaded.HasKey("save"));
    EXPECT_FALSE(reloaded.HasKey("other"));
}

TEST_F(PreferencesTest, AKeyOfTheOtherKindReadsAsTheFallback)
{
    Preferences prefs(folder);
    prefs.SetInt("n", 5);
    prefs.SetString("s", "text");
    // Kinds are not converted: the integer 5 is not returned as "5", and the caller gets its
    // fallback as if the key were absent.
    EXPECT_EQ(prefs.GetString("n", "fallback"), "fallback");
    EXPECT_EQ(prefs.GetInt("s", 9), 9);
    EXPECT_EQ(prefs.GetInt("absent", 3), 3);
    // Setting a key with the other kind replaces the old value, so a key holds one kind at a time.
    prefs.SetString("n", "now text");
    EXPECT_EQ(prefs.GetString("n"), "now text");
    prefs.DeleteKey("n");
    EXPECT_FALSE(prefs.HasKey("n"));
}

TEST_F(PreferencesTest, ChangesStayInMemoryUntilSaved)
{
    Preferences prefs(folder);
    prefs.SetInt("n", 1);
    EXPECT_FALSE(fs::exists(prefs.FilePath()));
    prefs.Save();
    prefs.SetInt("n", 2);
    // The temporary store reads the file, which still has 1, while prefs already holds 2 in
    // memory.
    EXPECT_EQ(Preferences(folder).GetInt("n"), 1);
}

TEST_F(PreferencesTest, DeleteAllForgetsEveryKeyAndTheFile)
{
    Preferences prefs(folder);
    prefs.SetInt("a", 1);
    prefs.Save();
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("a"));
    // DeleteAll removes the file at once, without a Save, unlike the setters.
    EXPECT_FALSE(fs::exists(prefs.FilePath()));
    EXPECT_FALSE(Preferences(folder).HasKey("a"));
}

TEST_F(PreferencesTest, SaveReplacesTheFileAtomically)
{
    Preferences prefs(folder);
    // A long value first, so that leftovers of the old file would show up behind the short one.
    prefs.SetString("k", std::string(10000, 'x'));
    prefs.Save();
    prefs.SetString("k", "short");
    prefs.Save();
    // The whole text is compared, so this also fixes the format: compact JSON without spaces or a
    // final line break.
    EXPECT_EQ(ReadFile(), "{\"k\":\"short\"}");
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder))
        ++entries;
    EXPECT_EQ(entries, 1u); // no temporary file left behind
}

TEST_F(PreferencesTest, ABrokenFileIsLoggedAndIgnored)
{
    struct Case {
        const char* name;
        std::string text;
    };
    // 100000 open brackets would exhaust the stack of a parser that recurses without a depth
    // limit. The binary case passes its length of 4 because it begins with a zero byte, at which a
    // plain C string would end.
    const std::vector<Case> cases{
        {"not JSON", "{\"a\":"},
        {"not an object", "[1,2,3]"},
        {"deeply nested", std::string(100000, '[')},
        {"binary garbage", std::string("\x00\xFF\x13\x37", 4)},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        WriteFile(c.text);
        // The capture has to exist before the store is built, since loading and its log message
        // happen in the constructor.
        LogCapture log;
        Preferences prefs(folder);
        EXPECT_FALSE(prefs.HasKey("a")) << c.name;
        EXPECT_EQ(prefs.GetInt("a", 7), 7) << c.name;
        EXPECT_TRUE(log.ContainsText("Preferences file")) << c.name;
        // The store works normally afterwards and replaces the broken file.
        prefs.SetInt("a", 1);
        // The save also shows that a failed load does not block later writes; the next pass then
        // overwrites this good file with its own broken text.
        ASSERT_TRUE(prefs.Save()) << c.name;
        EXPECT_EQ(Preferences(folder).GetInt("a"), 1) << c.name;
    }
}

TEST_F(PreferencesTest, EntriesOfOtherKindsAreSkippedTheRestIsKept)
{
    // 9999999999 is a whole number but above 2147483647, so it is skipped and not cut down to fit
    // an int.
    WriteFile(R"({"good":5,"text":"t","big":9999999999,"real":1.5,"list":[1],"obj":{"x":1},"flag":true})");
    LogCapture log;
    Preferences prefs(folder);
    EXPECT_EQ(prefs.GetInt("good"), 5);
    EXPECT_EQ(prefs.GetString("text"), "t");
    for (const char* key : {"big", "real", "list", "obj", "flag"})
        EXPECT_FALSE(prefs.HasKey(key)) << key;
    // One warning carries the total: big, real, list, obj and flag make 5.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "5 entries"));
}

TEST_F(PreferencesTest, TheSharedStoreUsesTheFolderItIsGiven)
{
    Preferences::SetSharedFolder(folder);
    Preferences::Shared().SetInt("shared", 42);
    ASSERT_TRUE(Preferences::Shared().Save());
    EXPECT_EQ(Preferences(folder).GetInt("shared"), 42);
    Preferences::SetSharedFolder(folder); // a fresh shared store reads the file again
    EXPECT_EQ(Preferences::Shared().GetInt("shared"), 42);
}

// What a hostile user leaves under the file's name: a link is neither read through nor written
// through (a save replaces the link itself), and a FIFO is refused at once instead of blocking.
TEST_F(PreferencesTest, ALinkOrAFifoUnderTheNameIsNeverFollowed)
{
    // The target lies beside the folder and not in it, so TearDown does not remove it and the test
    // has to do so itself.
    const fs::path outside = folder.string() + "-outside.json";
    std::ofstream(outside) << R"({"secret": "kept"})";
    fs::create_symlink(outside, folder / Preferences::FILE_NAME);
    {
        LogCapture log;
        Preferences prefs(folder);
        EXPECT_FALSE(prefs.HasKey("secret"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "ignored"));
        prefs.SetInt("volume", 3);
        ASSERT_TRUE(prefs.Save());
    }
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), R"({"secret": "kept"})");
    // The save put a regular file in the link's place, which is why the target above still has its
    // old text.
    EXPECT_FALSE(fs::is_symlink(folder / Preferences::FILE_NAME));
    EXPECT_EQ(Preferences(folder).GetInt("volume"), 3);
    fs::remove(outside);

    // mkfifo fails on a name that exists, so the file saved above has to go first.
    fs::remove(folder / Preferences::FILE_NAME);
    ASSERT_EQ(::mkfifo((folder / Preferences::FILE_NAME).c_str(), 0644), 0);
    LogCapture log;
    Preferences prefs(folder);
    EXPECT_EQ(prefs.GetInt("volume", -1), -1); // returns: a blocking open would hang here
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ignored"));
}
