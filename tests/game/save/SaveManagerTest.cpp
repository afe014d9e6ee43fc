/*
 * Runs SaveManager against a scratch data folder and checks what reaches the disk, the log and the
 * registered manager slot in GameController. A test usually creates a manager through the fixture,
 * changes the gold record in memory, triggers a save and reads the file back through a separate
 * database, so memory and disk are compared independently. The manager, clock, frame loop, data
 * folder and shared preferences are process-wide state, which is why the fixture resets them
 * around each test. Waiting saves advance only when Frames runs the loop, and a background save
 * must be joined with WaitForBackgroundWrites before its file is read.
 */
#include "SaveTestFolder.h"
#include "support/GameStatics.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Preferences.h"
#include "engine/time/Clock.h"
#include "game/run/GameController.h"
#include "game/save/CurrencySave.h"
#include "game/save/SaveFileLock.h"
#include "game/save/SaveManager.h"
#include "game/save/SerializationHelper.h"
#include "game/save/StageSave.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include <sys/mount.h>
#include <sys/stat.h>

using namespace Engine::Core;
using Engine::Prefs::Preferences;
using Engine::Time::Clock;
using Fernhollow::CurrencySave;
using Fernhollow::GameController;
using Fernhollow::Save::SaveDatabase;
using Fernhollow::Save::SaveFileLock;
using Fernhollow::Save::SaveManager;
using Fernhollow::Save::SaveType;
using Fernhollow::Save::SerializationHelper;

namespace {
class SaveManagerTest : public ::testing::Test {
protected:
    // Old objects go first, then the data folder is pointed at this test's own directory. Clearing
    // the shared preferences folder makes the shared instance follow that directory too, instead
    // of one left from an earlier test.
    void SetUp() override
    {
        TestSupport::ResetGameStatics();
        GameController::RegisterSaveManager(nullptr);
        Engine::Platform::Platform::SetDataFolder(folder.path);
        Preferences::SetSharedFolder({});
    }

    void TearDown() override
    {
        // A background write may still be running, and the folder is deleted right after TearDown,
        // so the thread is waited for first. The manager is looked up through the registry, not
        // kept by the fixture: a test that destroyed it leaves null there and the wait is skipped.
        if (SaveManager* manager =
                dynamic_cast<Fernhollow::Save::SaveManager*>(Fernhollow::GameController::SaveManager()))
            manager->WaitForBackgroundWrites();
        TestSupport::ResetGameStatics();
        GameController::RegisterSaveManager(nullptr);
        // The scale is static, so a test that stopped time would otherwise leave the next test's
        // waits standing still.
        Clock::SetTimeScale(1.0f);
    }

    // A manager on its own object, its authored fields set before it wakes.
    SaveManager* Create(const std::function<void(SaveManager&)>& author = {})
    {
        // The hold keeps the new component from waking until this function returns. That gives the
        // author callback a window to set fields and subscribe to events which loading reads or
        // raises; the caller then receives a manager that is already awake.
        World::AwakeHold hold;
        SaveManager* manager = GameObject::Create("Save Manager")->AddComponent<SaveManager>();
        if (author)
            author(*manager);
        return manager;
    }

    // Each frame advances 0.1 s by default, so Frames(5) is half a second before the time scale is
    // applied. No real time is slept.
    static void Frames(int count, float delta = 0.1f)
    {
        for (int i = 0; i < count; ++i)
            FrameLoop::RunFrame(delta);
    }

    // Builds the file without a manager, so the loading tests do not depend on Save working. Name,
    // binary form and empty key must match what the manager and StoredGold use.
    void WriteGold(int amount)
    {
        SaveDatabase database;
        database.Init();
        database.GetSave<CurrencySave>("gold").Deposit(amount);
        database.Flush();
        SerializationHelper::SerializePersistent(database, SaveManager::SAVE_FILE_NAME, false, "");
    }

    // Reads through a fresh database, so it sees only what was written and never the manager's
    // live records. A missing file also gives 0, so a 0 alone does not prove that a file exists.
    int StoredGold()
    {
        auto database =
            SerializationHelper::DeserializePersistent<SaveDatabase>(SaveManager::SAVE_FILE_NAME, false, "", false);
        database.Init();
        return database.GetSave<CurrencySave>("gold").Amount();
    }

    // Dereferences without a check, so it is for loaded managers only: GetSave returns null until
    // the manager has woken.
    static CurrencySave& Gold(SaveManager* manager) { return *manager->GetSave<CurrencySave>("gold"); }

    // As a member it is built before SetUp and removed after TearDown, so it outlives everything a
    // test does with it.
    SaveTestFolder folder;
};
} // namespace

TEST_F(SaveManagerTest, LoadsTheFileWhenCreatedAndRegisters)
{
    WriteGold(12);
    LogCapture log;
    int loadedEvents = 0;
    SaveManager* manager = Create([&](SaveManager& m) {
        // Loading happens while the manager wakes, so a subscription made after Create would miss
        // the event.
        m.OnSaveLoaded.Subscribe([&] { ++loadedEvents; });
        // Before it wakes, records cannot be requested yet.
        EXPECT_EQ(m.GetSave<CurrencySave>("gold"), nullptr);
    });
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Save file has not been loaded yet"));
    EXPECT_TRUE(manager->IsSaveLoaded());
    EXPECT_EQ(loadedEvents, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Save file is loaded"));
    EXPECT_EQ(Gold(manager).Amount(), 12);
    // Asking twice for the same key gives the same object, so a change through one reference is
    // seen through the other.
    EXPECT_EQ(manager->GetSave<CurrencySave>("gold"), &Gold(manager));
    EXPECT_EQ(dynamic_cast<Fernhollow::Save::SaveManager*>(Fernhollow::GameController::SaveManager()), manager);
    EXPECT_EQ(GameController::SaveManager(), manager);
}

TEST_F(SaveManagerTest, ClearSaveStartsEmptyWithoutTheLoadedEvent)
{
    // A file worth 12 is present, so the 0 at the end shows that it was ignored and not merely
    // missing.
    WriteGold(12);
    LogCapture log;
    int loadedEvents = 0;
    SaveManager* manager = Create([&](SaveManager& m) {
        m.clearSave = true;
        m.OnSaveLoaded.Subscribe([&] { ++loadedEvents; });
    });
    EXPECT_TRUE(manager->IsSaveLoaded());
    EXPECT_EQ(loadedEvents, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "New save is created"));
    EXPECT_EQ(Gold(manager).Amount(), 0);
}

TEST_F(SaveManagerTest, ASecondManagerRemovesItself)
{
    SaveManager* first = Create();
    SaveManager* second = Create();
    // The object count is checked after a frame so that a removal deferred to the frame loop has
    // been carried out. The first manager must keep its registration through it.
    Frames(1);
    EXPECT_EQ(dynamic_cast<Fernhollow::Save::SaveManager*>(Fernhollow::GameController::SaveManager()), first);
    EXPECT_EQ(GameController::SaveManager(), first);
    EXPECT_TRUE(second != first);
    EXPECT_EQ(World::ObjectCount(), 1u);
}

TEST_F(SaveManagerTest, AMainThreadSaveIsWrittenBeforeSaveReturns)
{
    SaveManager* manager = Create();
    Gold(manager).Deposit(5);
    LogCapture log;
    manager->Save(false);
    // With nobody holding the file the whole save runs inside the call, so no frame and no wait is
    // needed before reading it back.
    EXPECT_FALSE(manager->IsSaving());
    EXPECT_EQ(StoredGold(), 5);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Save file is updated"));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"game_save"}); // no temporary left behind
}

TEST_F(SaveManagerTest, ABackgroundSaveWritesTheStateOfTheMomentItStarted)
{
    SaveManager* manager = Create();
    Gold(manager).Deposit(5);
    manager->Save(true);
    EXPECT_FALSE(manager->IsSaving()); // the thread is started; the routine is done
    Gold(manager).Deposit(100); // after the snapshot: not in this write
    // Adds a second record after the snapshot. The stored cell count of 1 shows that the snapshot
    // fixes the set of records as well as their values.
    manager->GetSave<Fernhollow::StageSave>("Stage");
    manager->WaitForBackgroundWrites();
    EXPECT_EQ(StoredGold(), 5);
    auto stored =
        SerializationHelper::DeserializePersistent<SaveDatabase>(SaveManager::SAVE_FILE_NAME, false, "", false);
    EXPECT_EQ(stored.saveCells.size(), 1u);

    // The later changes were not lost, only left for the next save: 5 + 100 = 105.
    manager->Save(true);
    manager->WaitForBackgroundWrites();
    EXPECT_EQ(StoredGold(), 105);
}

TEST_F(SaveManagerTest, SaveWhileASaveIsWaitingStartsNothingNewYetWritesTheLatestState)
{
    SaveManager* manager = Create();
    // Puts a file with no gold on disk first; that is the 0 StoredGold finds while the later saves
    // are blocked.
    manager->Save(false);
    // Held in an optional so that reset() can release it in the middle of the test.
    auto lock = std::make_optional(SaveFileLock::Acquire(*SerializationHelper::Folder(), "game_save"));

    Gold(manager).Deposit(1);
    manager->Save(false);
    EXPECT_TRUE(manager->IsSaving());
    Gold(manager).Deposit(2);
    // Asks for a background save while a main-thread one is waiting. The request is absorbed by
    // the waiting save, which keeps its own mode; that is why the file can be read below without
    // WaitForBackgroundWrites.
    manager->Save(true);
    // Half a second of game time, longer than the 0.2 s between attempts, so the save has met the
    // lock again and must still be waiting.
    Frames(5);
    EXPECT_TRUE(manager->IsSaving());
    EXPECT_EQ(StoredGold(), 0);

    lock.reset();
    // Three frames give 0.3 s, enough for one more attempt. It writes the state of that moment, 1
    // + 2 = 3, not the 1 that was there when the save was asked for.
    Frames(3);
    EXPECT_FALSE(manager->IsSaving());
    EXPECT_EQ(StoredGold(), 3);
}

TEST_F(SaveManagerTest, ALockedSaveWaitsForGameTimeToRun)
{
    SaveManager* manager = Create();
    manager->Save(false);
    auto lock = std::make_optional(SaveFileLock::Acquire(*SerializationHelper::Folder(), "game_save"));
    // Time stops before the save is requested, and the lock is released before any frame runs.
    // From then on only the clock can hold the save back: ten frames at scale 0 add up to no game
    // time.
    Clock::SetTimeScale(0.0f);
    Gold(manager).Deposit(7);
    manager->Save(true);
    lock.reset();
    Frames(10);
    EXPECT_TRUE(manager->IsSaving()); // the 0.2 s wait does not pass while time stands still
    EXPECT_EQ(StoredGold(), 0);
    Clock::SetTimeScale(1.0f);
    Frames(4);
    EXPECT_FALSE(manager->IsSaving());
    // IsSaving turning false means only that the thread was started, so the write itself still has
    // to be waited for.
    manager->WaitForBackgroundWrites();
    EXPECT_EQ(StoredGold(), 7);
}

// A forced save (focus loss, exit) waits a bounded time for the other writer, then says the
// progress could not be saved instead of dropping it silently.
TEST_F(SaveManagerTest, AForcedSaveBlockedByAnotherWriterIsReported)
{
    // A short limit keeps the test quick while still being long enough to measure.
    SaveManager* manager = Create([](SaveManager& m) { m.forceSaveWaitSeconds = 0.1f; });
    Gold(manager).Deposit(1);
    manager->ForceSave();
    EXPECT_EQ(StoredGold(), 1);
    {
        SaveFileLock lock = SaveFileLock::Acquire(*SerializationHelper::Folder(), "game_save");
        Gold(manager).Deposit(1);
        LogCapture log;
        // A steady clock does not jump when the system time is changed. Only the lower bound is
        // checked, since a busy machine may take longer than the 100 ms limit.
        const auto started = std::chrono::steady_clock::now();
        manager->ForceSave();
        EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(100));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Progress could not be saved"));
        EXPECT_FALSE(log.Contains(LogLevel::Info, "Save file is updated"));
    }
    // The blocked save left the file at 1 while memory holds 2. Nothing was rolled back, so the
    // next forced save, with the lock gone, stores the 2.
    EXPECT_EQ(StoredGold(), 1);
    manager->ForceSave();
    EXPECT_EQ(StoredGold(), 2);
}

// A writer that lets go within the wait does not cost the save.
TEST_F(SaveManagerTest, AForcedSaveWaitsForAShortHold)
{
    // The five seconds are a limit, not a delay: the save should go through soon after the 100 ms
    // hold ends.
    SaveManager* manager = Create([](SaveManager& m) { m.forceSaveWaitSeconds = 5.0f; });
    manager->ForceSave();
    auto lock = std::make_optional(SaveFileLock::Acquire(*SerializationHelper::Folder(), "game_save"));
    // ForceSave blocks the calling thread, so the lock has to be let go from another one. Until
    // the join, only that thread touches the optional.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        lock.reset();
    });
    Gold(manager).Deposit(8);
    manager->ForceSave();
    release.join();
    EXPECT_EQ(StoredGold(), 8);
}

// Whatever took the save's name (a link, a directory, a FIFO) is kept aside as it is and never
// followed or opened blocking; the game starts a new save and writes a real file.
TEST_F(SaveManagerTest, ASaveNameThatIsNotAFileIsKeptAside)
{
    // Lies beside the test folder, not in it, so it does not show up in folder.Names() and has to
    // be removed separately at the end.
    const std::filesystem::path outside = folder.path.string() + "-outside";
    std::filesystem::create_directories(outside);
    // One kind of thing that can sit under the save's name; plant creates it at the path it is
    // given.
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> plant;
    };
    // The first link would let a write damage an existing file, the dangling one would let it
    // create a new file. A FIFO with no writer would hang an ordinary open for reading. The ASSERT
    // in the last entry leaves only its lambda, not the test.
    const std::vector<Case> cases = {
        {"link", [&](const std::filesystem::path& p) { std::filesystem::create_symlink(outside / "victim", p); }},
        {"dangling link", [&](const std::filesystem::path& p) { std::filesystem::create_symlink(outside / "new", p); }},
        {"directory", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
        {"FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A second manager beside a live one removes itself, so the world is reset before each
        // round. The folder is emptied after that, because a manager being destroyed writes a
        // save.
        FrameLoop::Reset();
        for (const auto& name : folder.Names())
            std::filesystem::remove_all(folder.File(name));
        std::ofstream(outside / "victim") << "precious";
        c.plant(folder.File("game_save"));

        LogCapture log;
        SaveManager* manager = Create();
        EXPECT_TRUE(log.Contains(LogLevel::Error, "kept as"));
        const auto names = folder.Names();
        // Stops here on a wrong count, since names[0] below would otherwise be out of range.
        ASSERT_EQ(names.size(), 1u);
        EXPECT_THAT(names[0], ::testing::StartsWith("game_save.corrupt-"));
        Gold(manager).Deposit(3);
        manager->Save(false);
        EXPECT_EQ(StoredGold(), 3);
        // symlink_status looks at the name itself. A plain status would follow a link and accept
        // its target as a regular file.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(folder.File("game_save"))));
        std::ifstream in(outside / "victim");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");
        EXPECT_FALSE(std::filesystem::exists(outside / "new"));
    }
    std::filesystem::remove_all(outside);
}

// A link planted while the game runs is moved aside at the next save, not written through.
TEST_F(SaveManagerTest, ALinkPlantedDuringPlayIsNotWrittenThrough)
{
    const std::filesystem::path outside = folder.path.string() + "-outside";
    std::filesystem::create_directories(outside);
    SaveManager* manager = Create();
    manager->Save(false);
    std::filesystem::remove(folder.File("game_save"));
    // The link's target does not exist, so a write that followed the link would give itself away
    // by creating it. Loading is already over, so the check has to happen in the save path.
    std::filesystem::create_symlink(outside / "created", folder.File("game_save"));
    LogCapture log;
    Gold(manager).Deposit(4);
    manager->ForceSave();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "kept as"));
    EXPECT_FALSE(std::filesystem::exists(outside / "created"));
    EXPECT_EQ(StoredGold(), 4);
    std::filesystem::remove_all(outside);
}

// On a full disk the background write fails: the error is logged, success is not, and the last
// good save stays. Needs a small tmpfs, which only a privileged run can mount.
TEST_F(SaveManagerTest, ABackgroundSaveOnAFullDiskReportsTheFailureOnly)
{
    // The mount point lies inside the test folder, so it goes away with it when mounting is
    // refused and the test is skipped.
    const std::filesystem::path small = folder.File("small");
    std::filesystem::create_directory(small);
    if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=128k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    {
        Engine::Platform::Platform::SetDataFolder(small);
        SaveManager* manager = Create();
        Gold(manager).Deposit(5);
        // The good save has to be on disk before the space is used up; it is the one expected to
        // survive.
        manager->Save(false);
        {
            std::ofstream filler(small / "filler", std::ios::binary);
            const std::string block(4096, 'x');
            // Up to 64 blocks of 4096 bytes make 256 KiB, twice the disk's size, so the stream
            // fails before the loop runs out. Flushing each block makes the failure show at once
            // and end the loop.
            for (int i = 0; i < 64 && filler; ++i)
                filler << block << std::flush;
        }
        // A record big enough to need a new block.
        manager->GetSave<Fernhollow::StageSave>(std::string(20000, 's'));
        Gold(manager).Deposit(1);
        LogCapture log;
        manager->Save(true);
        manager->WaitForBackgroundWrites();
        EXPECT_TRUE(log.Contains(LogLevel::Error, "No space left on device"));
        EXPECT_FALSE(log.Contains(LogLevel::Info, "Save file is updated"));
        // Still 5 and not 6: the failed write did not get as far as replacing the old file.
        EXPECT_EQ(StoredGold(), 5);
        // The manager has to go while the data folder still points at the small disk, before the
        // folder is switched back and the disk is detached.
        FrameLoop::Reset();
    }
    Engine::Platform::Platform::SetDataFolder(folder.path);
    ::umount2(small.c_str(), MNT_DETACH);
}

TEST_F(SaveManagerTest, ABackgroundSaveReportsSuccessOnceTheFileIsReplaced)
{
    SaveManager* manager = Create();
    Gold(manager).Deposit(2);
    LogCapture log;
    manager->Save(true);
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Save file is updated")) << "logged before the write";
    // Save returning means only that the write was started. The outcome is known after this wait,
    // and the message belongs to the outcome.
    manager->WaitForBackgroundWrites();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Save file is updated"));
    EXPECT_EQ(StoredGold(), 2);
}

TEST_F(SaveManagerTest, LosingFocusForcesASaveGainingItDoesNot)
{
    SaveManager* manager = Create();
    Gold(manager).Deposit(4);
    Engine::Platform::Platform::NotifyFocus(true);
    // No file exists yet, so an empty folder proves that gaining focus wrote nothing.
    EXPECT_TRUE(folder.Names().empty());
    Engine::Platform::Platform::NotifyFocus(false);
    // Read without waiting: a forced save is finished by the time the focus notification returns.
    EXPECT_EQ(StoredGold(), 4);
    Engine::Platform::Platform::NotifyFocus(true);
}

TEST_F(SaveManagerTest, DestroyingTheManagerWritesTheLatestState)
{
    SaveManager* manager = Create();
    Gold(manager).Deposit(3);
    manager->Save(true);
    Gold(manager).Deposit(4);
    // The background write carries 3 and the final one 3 + 4 = 7. The final write has to land
    // last; in the other order the older snapshot would replace the newer state.
    Destroy(manager->GetGameObject());
    Frames(1);
    EXPECT_EQ(dynamic_cast<Fernhollow::Save::SaveManager*>(Fernhollow::GameController::SaveManager()), nullptr);
    EXPECT_EQ(GameController::SaveManager(), nullptr);
    EXPECT_EQ(StoredGold(), 7);
}

TEST_F(SaveManagerTest, AnUnreadableFileIsKeptAsideAndANewSaveStarts)
{
    const std::vector<std::uint8_t> garbage{0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x42};
    folder.Write("game_save", garbage);
    LogCapture log;
    SaveManager* manager = Create();

    // Kept before anything is written, under a name that says what it is.
    const auto names = folder.Names();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_THAT(names[0], ::testing::StartsWith("game_save.corrupt-"));
    // Compared byte for byte, both now and after the next save, so the kept copy is neither
    // repaired nor overwritten.
    EXPECT_EQ(folder.Read(names[0]), garbage);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "kept as"));
    EXPECT_EQ(Gold(manager).Amount(), 0);

    Gold(manager).Deposit(9);
    manager->Save(false);
    EXPECT_EQ(StoredGold(), 9);
    EXPECT_EQ(folder.Read(names[0]), garbage);
}

TEST_F(SaveManagerTest, AnEmptyFileStartsANewSaveWithoutKeepingIt)
{
    folder.Write("game_save", {});
    LogCapture log;
    SaveManager* manager = Create();
    EXPECT_EQ(Gold(manager).Amount(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is empty"));
    // An empty file holds no progress worth keeping, so no corrupt copy appears beside it, though
    // the error is still logged.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"game_save"});
}

TEST_F(SaveManagerTest, PreferenceModeNeverTouchesTheSaveFile)
{
    {
        SaveManager* manager = Create([](SaveManager& m) { m.saveType = SaveType::PlayerPrefs; });
        Gold(manager).Deposit(4);
        // Even a held lock on a file of that name does not get in the way: it is never tested.
        folder.Write("game_save", {1});
        SaveFileLock lock = SaveFileLock::Acquire(*SerializationHelper::Folder(), "game_save");
        LogCapture log;
        manager->Save(true);
        EXPECT_FALSE(manager->IsSaving());
        manager->ForceSave();
        EXPECT_TRUE(log.Contains(LogLevel::Info, "Save Database is sent to PlayerPrefs"));
        EXPECT_EQ(folder.Read("game_save"), std::vector<std::uint8_t>{1});
    }
    std::filesystem::remove(folder.File("game_save"));

    // A new Preferences object on the folder reads what was stored there, not the shared
    // instance's memory.
    const std::string stored = Preferences(folder.path).GetString(SaveManager::PREFS_KEY);
    // The record is JSON kept as a string inside the database's JSON, so its quotes appear escaped
    // once in the stored text.
    EXPECT_THAT(stored, ::testing::HasSubstr("{\\\"amount\\\":4}"));

    // Drops the first manager and then the shared preferences, so the reload has to get its 4 from
    // disk.
    TestSupport::ResetGameStatics();
    Preferences::SetSharedFolder({});
    LogCapture log;
    SaveManager* reloaded = Create([](SaveManager& m) { m.saveType = SaveType::PlayerPrefs; });
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Loaded SaveDatabase from PlayerPrefs"));
    EXPECT_EQ(Gold(reloaded).Amount(), 4);
    EXPECT_EQ(reloaded->GetSaveDatabase()->versionId, "");
    // Destroying a manager also saves, and in this mode that save too must leave only the
    // preferences file.
    Destroy(reloaded->GetGameObject());
    Frames(1);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{Preferences::FILE_NAME});
}

TEST_F(SaveManagerTest, ThePeriodicSaveRunsOnRealTime)
{
    SaveManager* manager = Create([](SaveManager& m) {
        m.autoSaveEnabled = true;
        m.autoSaveDelay = 0.5f;
    });
    // With game time stopped only unscaled frame time counts. Four frames reach 0.4 s, short of
    // the 0.5 s delay; two more reach 0.6 s and trigger the save.
    Clock::SetTimeScale(0.0f);
    Gold(manager).Deposit(6);
    Frames(4);
    // Waits before looking, so a save started too early would be seen and not missed by a race.
    manager->WaitForBackgroundWrites();
    EXPECT_TRUE(folder.Names().empty());
    Frames(2);
    manager->WaitForBackgroundWrites();
    EXPECT_EQ(StoredGold(), 6);
}

TEST_F(SaveManagerTest, DeleteSaveFileRemovesTheFileAndThePreferences)
{
    SaveManager* manager = Create();
    manager->Save(false);
    // Stored to disk as well as set in memory, because the deletion has to clear both: the folder
    // must end up empty and the shared instance must forget the key.
    Preferences::Shared().SetInt("Privacy_Accept_VRENK", 1);
    Preferences::Shared().Save();
    LogCapture log;
    SaveManager::DeleteSaveFile();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Save file is deleted!"));
    EXPECT_TRUE(folder.Names().empty());
    EXPECT_FALSE(Preferences::Shared().HasKey("Privacy_Accept_VRENK"));
}
