/*
 * Checks file access confined to one folder, using real links, FIFOs, mounts and child processes.
 * The fixture opens root/data through FolderFiles and keeps files that must stay untouched beside
 * it in root, so a call that strays outside shows up as a changed or newly created file. Refusals
 * arrive as exceptions whose type matters: invalid_argument for a bad name, length_error for a
 * file over the limit, system_error for what the file system holds or reports. The last test goes
 * through Platform, which keeps its data folder as static state.
 */
#include "engine/platform/FolderFiles.h"
#include "engine/platform/Platform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using Engine::Platform::FolderFiles;
using Engine::Platform::Platform;
namespace fs = std::filesystem;

namespace {

// Gives each test its own folder tree and an open handle on the data folder inside it. Read and
// Put bypass FolderFiles, so the results are checked independently of the code under test.
class FolderFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name keep parallel runs and different tests out of each
        // other's folders.
        root = fs::temp_directory_path() /
            ("fernhollow-folder-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed may have left a folder under the same process id, so it is cleared
        // first.
        fs::remove_all(root);
        fs::create_directories(root / "data");
        files = FolderFiles::Open(root / "data", false);
    }
    void TearDown() override
    {
        // The handle is let go before the folder it refers to is deleted.
        files.reset();
        fs::remove_all(root);
    }

    static std::string Read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void Put(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

    // Directory order is unspecified, so the names are sorted before they are compared with a
    // fixed list.
    std::vector<std::string> Names() const
    {
        auto names = files->Names();
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root;
    std::shared_ptr<FolderFiles> files;
};

TEST_F(FolderFilesTest, WritesReplaceTheFileAndLeaveNoTemporary)
{
    // The longer text goes first: if the file were overwritten in place without truncation, the
    // tail of this one would show behind "second".
    files->WriteAtomic("save", std::string_view("first, the longer one"));
    files->WriteAtomic("save", std::string_view("second"));
    EXPECT_EQ(Read(root / "data/save"), "second");
    EXPECT_EQ(Names(), std::vector<std::string>{"save"});
    const auto bytes = files->ReadAll("save", 100);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "second");
    // The limit is in bytes, and "second" has 6, so a limit of 3 throws instead of returning a
    // cut-off file.
    EXPECT_THROW(files->ReadAll("save", 3), std::length_error);
}

// Whatever a link in the folder points at, the game neither writes it, reads it, truncates it
// nor creates it; the link itself is what gets replaced or removed.
TEST_F(FolderFilesTest, LinksInTheFolderAreNeverFollowed)
{
    Put(root / "victim", "precious");
    fs::create_symlink(root / "victim", root / "data/save");
    // The target does not exist. An open that followed the link with permission to create would
    // make it, which the check on created-outside would catch.
    fs::create_symlink(root / "created-outside", root / "data/dangling");

    EXPECT_EQ(files->KindOf("save"), FolderFiles::Kind::SymbolicLink);
    EXPECT_EQ(files->KindOf("dangling"), FolderFiles::Kind::SymbolicLink);
    EXPECT_THROW(files->ReadAll("save", 100), std::system_error);
    // OpenRegular returns a descriptor the caller must close, so the close is there for the case
    // in which it does not throw.
    EXPECT_THROW(::close(files->OpenRegular("save", true)), std::system_error);
    EXPECT_THROW(::close(files->OpenRegular("dangling", true)), std::system_error);
    EXPECT_FALSE(fs::exists(root / "created-outside"));

    files->WriteAtomic("save", std::string_view("new"));
    EXPECT_EQ(Read(root / "victim"), "precious");
    // The name now holds a regular file, so the write replaced the link and did not go through it.
    EXPECT_EQ(files->KindOf("save"), FolderFiles::Kind::Regular);

    EXPECT_TRUE(files->Remove("dangling"));
    // Removing a name that is already gone returns false and does not throw.
    EXPECT_FALSE(files->Remove("dangling"));
    EXPECT_EQ(Read(root / "victim"), "precious");
}

TEST_F(FolderFilesTest, NamesThatLeaveTheFolderAreRefused)
{
    Put(root / "outside", "x");
    // There is no folder called sub, yet invalid_argument is expected for it as well: the name is
    // judged before the file system is asked.
    for (const char* name : {"", ".", "..", "../outside", "sub/file"}) {
        EXPECT_THROW(files->WriteAtomic(name, std::string_view("y")), std::invalid_argument) << name;
        EXPECT_THROW(files->ReadAll(name, 10), std::invalid_argument) << name;
    }
    EXPECT_EQ(Read(root / "outside"), "x");
}

// A FIFO would block a plain open until a writer appears; these return at once.
TEST_F(FolderFilesTest, SpecialFilesAreRefusedWithoutBlocking)
{
    ASSERT_EQ(::mkfifo((root / "data/pipe").c_str(), 0644), 0);
    fs::create_directory(root / "data/dir");
    // The calls run on another thread so that the test can put a time limit on them.
    auto attempt = std::async(std::launch::async, [&] {
        int refused = 0;
        try {
            files->ReadAll("pipe", 100);
        } catch (const std::system_error&) {
            // Each attempt has its own try block, so one refusal does not hide the next and the
            // total must reach 3. An exception of another type would travel through the future and
            // fail the test at get().
            ++refused;
        }
        try {
            ::close(files->OpenRegular("pipe", true));
        } catch (const std::system_error&) {
            ++refused;
        }
        try {
            files->ReadAll("dir", 100);
        } catch (const std::system_error&) {
            ++refused;
        }
        return refused;
    });
    ASSERT_EQ(attempt.wait_for(std::chrono::seconds(5)), std::future_status::ready) << "blocked on the FIFO";
    EXPECT_EQ(attempt.get(), 3);
    EXPECT_EQ(files->KindOf("pipe"), FolderFiles::Kind::Other);
    EXPECT_EQ(files->KindOf("dir"), FolderFiles::Kind::Directory);
}

TEST_F(FolderFilesTest, TheWriteProbeTouchesNoExistingName)
{
    Put(root / "victim", "precious");
    fs::create_symlink(root / "victim", root / "data/.write-test");
    files->ProbeWritable();
    EXPECT_EQ(Read(root / "victim"), "precious");
    // The link is still there and nothing was added, so the probe also removed whatever file it
    // made.
    EXPECT_EQ(Names(), std::vector<std::string>{".write-test"});
}

TEST_F(FolderFilesTest, RenamingNeverReplacesAName)
{
    Put(root / "data/a", "a");
    Put(root / "data/b", "b");
    // A plain rename would silently replace b; here the call throws and both files stay as they
    // were.
    EXPECT_THROW(files->RenameNoReplace("a", "b"), std::system_error);
    files->RenameNoReplace("a", "c");
    EXPECT_EQ(Names(), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(Read(root / "data/b"), "b");
}

TEST_F(FolderFilesTest, StaleTemporariesOfANameAreRemoved)
{
    Put(root / "data/save.tmp-1234-0", "half");
    Put(root / "data/save.tmp-abcdef", "half");
    Put(root / "data/save", "whole");
    Put(root / "data/other.tmp-1", "someone else's");
    // The name fits the pattern, but a directory is neither removed nor counted, so the result
    // below is 2 and not 3.
    fs::create_directory(root / "data/save.tmp-dir");
    EXPECT_EQ(files->RemoveStaleTemporaries("save"), 2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"other.tmp-1", "save", "save.tmp-dir"}));
}

// A full disk must be reported as such, so the message points at the real cause; the last good
// file stays and no temporary is left. Needs a small tmpfs, which only a privileged run can mount.
TEST_F(FolderFilesTest, AFullDiskIsReportedAsFullAndKeepsTheOldFile)
{
    const fs::path small = root / "small";
    fs::create_directory(small);
    if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0) {
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    }
    {
        // The enclosing block ends the life of full before the umount, so nothing it holds open
        // can keep the mount busy.
        auto full = FolderFiles::Open(small, false);
        full->WriteAtomic("save", std::string_view("last good save"));
        // Fill what is left.
        const std::string block(4096, 'x');
        std::ofstream filler(small / "filler", std::ios::binary);
        // 64 blocks of 4096 bytes are 256 KiB, four times what the mount holds. The flush after
        // each block makes the stream fail as soon as space runs out, which ends the loop early.
        for (int i = 0; i < 64 && filler; ++i) {
            filler << block << std::flush;
        }
        filler.close();
        // Both paths need space and must report the same cause: attempt 0 is the probe, attempt 1
        // a real write of 16384 bytes.
        for (auto attempt : {0, 1}) {
            try {
                if (attempt == 0) {
                    full->ProbeWritable();
                } else {
                    full->WriteAtomic("save", std::string(16384, 'n'));
                }
                ADD_FAILURE() << "a full disk took a file";
            } catch (const std::system_error& e) {
                EXPECT_EQ(e.code(), std::errc::no_space_on_device) << e.what();
            }
        }
        EXPECT_EQ(Read(small / "save"), "last good save");
        auto names = full->Names();
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"filler", "save"}));
    }
    ::umount(small.c_str());
}

// Two holders of one folder, in two processes: the second is refused while the first lives and
// gets the lock once it is gone.
TEST_F(FolderFilesTest, TheInstanceLockIsHeldByOneProcess)
{
    ASSERT_TRUE(files->TryLockInstance());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child opens the folder anew and reports through its exit code: 10 for a lock gained, 20
    // for one refused. _exit keeps it from running the fixture's teardown on the parent's folder.
    if (child == 0) {
        auto other = FolderFiles::Open(root / "data", false);
        ::_exit(other->TryLockInstance() ? 10 : 20);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 20);
    EXPECT_EQ(Names(), std::vector<std::string>{}) << "the lock needs no file";

    // Dropping the handle releases the lock. The first child has already been waited for, so no
    // inherited copy of the descriptor is left in it, and the second child is forked only after
    // this.
    files.reset();
    const pid_t again = ::fork();
    ASSERT_GE(again, 0);
    if (again == 0) {
        auto other = FolderFiles::Open(root / "data", false);
        ::_exit(other->TryLockInstance() ? 10 : 20);
    }
    ::waitpid(again, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 10);
}

TEST_F(FolderFilesTest, PreparingTheDataFolderSurvivesAPlantedProbeLink)
{
    Put(root / "victim", "precious");
    fs::create_directories(root / "game");
    fs::create_symlink(root / "victim", root / "game/.write-test");
    Platform::SetDataFolder(root / "game");
    std::string error;
    EXPECT_TRUE(Platform::PrepareDataFolder(error)) << error;
    EXPECT_EQ(Read(root / "victim"), "precious");
    EXPECT_TRUE(Platform::ClaimDataFolder(error)) << error;
    // The setting outlives the test, so it is moved off the folder that TearDown is about to
    // delete.
    Platform::SetDataFolder(root / "elsewhere");
}

} // namespace
