// The game's process against a data folder a hostile user prepared: links, special files, a
// second running copy, a held save file, a full disk. Nothing outside the folder is touched and
// the last good save survives.
#include "engine/platform/FolderFiles.h"
#include "engine/platform/Platform.h"
#include "game/save/CurrencySave.h"
#include "game/save/SaveManager.h"

#include "support/GameProcessTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using Fernhollow::CurrencySave;
using Fernhollow::Save::SaveManager;
using Fernhollow::Testing::RunResult;
using ::testing::HasSubstr;

namespace {

class DataFolderProcessTest : public Fernhollow::Testing::GameProcessTest {
protected:
    DataFolderProcessTest() : GameProcessTest("fh-folder-") {}

    void SetUp() override
    {
        GameProcessTest::SetUp();
        outside = fs::path(dir.string() + "-outside");
        fs::remove_all(outside);
        fs::create_directories(outside);
        data = dir;
    }
    void TearDown() override
    {
        fs::remove_all(outside);
        GameProcessTest::TearDown();
    }

    // A hang shows as the timeout's exit status 124 instead of a stuck test.
    RunResult Run(const std::string& extra = "--frames 30")
    {
        const std::string command = "timeout -k 5 60 " + std::string(FERNHOLLOW_BINARY) + " --headless " + extra +
            " --data-dir " + data.string() + " 2>&1";
        RunResult result;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) {
            return result;
        }
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, pipe)) {
            result.output += buffer;
        }
        const int status = ::pclose(pipe);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }

    static std::string Read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // The names in the data folder that start with the prefix.
    std::vector<fs::path> Starting(const std::string& prefix) const
    {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(data)) {
            if (entry.path().filename().string().rfind(prefix, 0) == 0) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    fs::path outside;
    fs::path data;
};

TEST_F(DataFolderProcessTest, APlantedProbeLinkDoesNotTruncateItsTarget)
{
    std::ofstream(outside / "victim") << "precious";
    fs::create_symlink(outside / "victim", data / ".write-test");
    const RunResult run = Run();
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Read(outside / "victim"), "precious");
    EXPECT_TRUE(fs::is_symlink(data / ".write-test"));
}

// A link, a directory or a FIFO under the save's name: kept aside as it is, logged, never
// followed or opened blocking; a fresh save is written in its place.
TEST_F(DataFolderProcessTest, ASaveNameThatIsNotAFileIsKeptAsideAndNeverFollowed)
{
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> plant;
        fs::file_type keptAs;
    };
    const std::vector<Case> cases = {
        {"link to a file", [&](const fs::path& save) { fs::create_symlink(outside / "victim", save); },
         fs::file_type::symlink},
        {"dangling link", [&](const fs::path& save) { fs::create_symlink(outside / "created", save); },
         fs::file_type::symlink},
        {"directory", [](const fs::path& save) { fs::create_directory(save); }, fs::file_type::directory},
        {"FIFO", [](const fs::path& save) { ASSERT_EQ(::mkfifo(save.c_str(), 0644), 0); }, fs::file_type::fifo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data);
        fs::create_directories(data);
        std::ofstream(outside / "victim") << "precious";
        c.plant(data / "game_save");

        const RunResult run = Run();
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_THAT(run.output, HasSubstr("[error]"));
        EXPECT_EQ(Read(outside / "victim"), "precious");
        EXPECT_FALSE(fs::exists(outside / "created"));
        const auto kept = Starting("game_save.corrupt-");
        ASSERT_EQ(kept.size(), 1u) << run.output;
        EXPECT_EQ(fs::symlink_status(kept[0]).type(), c.keptAs);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data / "game_save"))) << run.output;
    }
}

// Two copies on one folder used to overwrite each other's progress; now the second one stops.
TEST_F(DataFolderProcessTest, ASecondCopyOnTheSameFolderStopsWithAClearMessage)
{
    const std::string command =
        std::string(FERNHOLLOW_BINARY) + " --headless --frames 100000000 --data-dir " + data.string();
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        ::execl("/bin/sh", "sh", "-c", ("exec " + command + " >/dev/null 2>&1").c_str(), nullptr);
        ::_exit(127);
    }
    // Wait until the first copy holds the folder.
    bool held = false;
    for (int i = 0; i < 300 && !held; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        auto probe = Engine::Platform::FolderFiles::Open(data, false);
        held = !probe->TryLockInstance();
    }
    ASSERT_TRUE(held) << "the first copy never took the folder";

    const RunResult second = Run();
    EXPECT_EQ(second.exitCode, 1) << second.output;
    EXPECT_THAT(second.output, HasSubstr("in use by another running copy"));

    ::kill(first, SIGTERM);
    int status = 0;
    ::waitpid(first, &status, 0);
}

// The exit save waits a bounded time for another writer, then says the progress was not saved.
TEST_F(DataFolderProcessTest, AnExitSaveBlockedByAnotherWriterIsReported)
{
    Run();
    const int fd = ::open((data / "game_save").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    const RunResult run = Run();
    ::close(fd);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("Progress could not be saved"));
}

TEST_F(DataFolderProcessTest, TemporariesLeftByACrashAreRemovedAtTheNextStart)
{
    std::ofstream(data / "game_save.tmp-4242-0") << "half a save";
    std::ofstream(data / "prefs.json.tmp-0123456789abcdef") << "{";
    const RunResult run = Run();
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Starting("game_save.tmp-").empty());
    EXPECT_TRUE(Starting("prefs.json.tmp-").empty());
}

// A full disk at start names the real cause and leaves nothing behind; the save already there
// is intact. Needs a small tmpfs, which only a privileged run can mount.
TEST_F(DataFolderProcessTest, AFullDiskAtStartIsReportedAsFull)
{
    if (::mount("tmpfs", data.c_str(), "tmpfs", 0, "size=256k") != 0) {
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    }
    struct Unmount {
        fs::path at;
        ~Unmount()
        {
            Engine::Platform::Platform::SetDataFolder(at.parent_path()); // lets go of its descriptor
            ::umount2(at.c_str(), MNT_DETACH);
        }
    } unmount{data};
    WithSave([&](SaveManager& save) { save.GetSave<CurrencySave>("gold")->Deposit(77); });
    const std::string good = Read(data / "game_save");
    ASSERT_FALSE(good.empty());
    {
        std::ofstream filler(data / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        for (int i = 0; i < 64 && filler; ++i) {
            filler << block << std::flush;
        }
    }
    const RunResult run = Run();
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_THAT(run.output, HasSubstr("No space left on device"));
    EXPECT_EQ(Read(data / "game_save"), good);
    EXPECT_TRUE(Starting(".write-test").empty());
}

} // namespace
