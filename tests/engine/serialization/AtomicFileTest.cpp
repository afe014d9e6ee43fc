/*
 * Checks that a file write either replaces the target completely or leaves what was there, and
 * that a bounded read refuses input over its limit. Each test gets its own folder, created before
 * it and deleted after it, so counting the entries shows whether a temporary was left behind.
 * Contents are read back through BoundedFile, so the write tests depend on that reader too.
 */
#include "engine/serialization/AtomicFile.h"
#include "engine/serialization/BoundedFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

using namespace Engine::Serialization;
namespace fs = std::filesystem;

namespace {
class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and test name keep test processes running side by side out of each
        // other's folder.
        folder = fs::temp_directory_path() /
            ("fernhollow-atomic-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers from an aborted run with the same process id would upset the entry counts.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string Read(const fs::path& path)
    {
        const auto bytes = BoundedFile::ReadAll(path, 1 << 20);
        return {bytes.begin(), bytes.end()};
    }

    fs::path folder;
};
} // namespace

TEST_F(AtomicFileTest, ReplacesTheFileAndLeavesNoTemporaryBehind)
{
    const fs::path target = folder / "data";
    // The longer text goes first, so that overwriting in place without truncating would leave its
    // tail behind.
    AtomicFile::Write(target, std::string_view("first version, longer"));
    AtomicFile::Write(target, std::string_view("second"));
    EXPECT_EQ(Read(target), "second");
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
        ++entries;
    EXPECT_EQ(entries, 1u);
}

TEST_F(AtomicFileTest, AFailedWriteLeavesTheOldFileAlone)
{
    const fs::path target = folder / "data";
    AtomicFile::Write(target, std::string_view("kept"));
    // A directory where the file should be renamed to cannot be replaced.
    const fs::path blocked = folder / "blocked";
    fs::create_directories(blocked / "inner");
    EXPECT_THROW(AtomicFile::Write(blocked, std::string_view("new")), std::system_error);
    EXPECT_TRUE(fs::is_directory(blocked));
    EXPECT_THROW(AtomicFile::Write(folder / "missing" / "data", std::string_view("new")), std::system_error);
    EXPECT_EQ(Read(target), "kept");
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
        ++entries;
    EXPECT_EQ(entries, 2u); // data and blocked: no temporary left over
}

TEST_F(AtomicFileTest, BoundedReadRefusesLargeFiles)
{
    const fs::path target = folder / "big";
    AtomicFile::Write(target, std::string(5000, 'x'));
    // The limit is inclusive: 5000 bytes pass at 5000 and fail at 4999.
    EXPECT_EQ(BoundedFile::ReadAll(target, 5000).size(), 5000u);
    EXPECT_THROW(BoundedFile::ReadAll(target, 4999), std::length_error);
    EXPECT_THROW(BoundedFile::ReadAll(folder / "absent", 10), std::system_error);
}
