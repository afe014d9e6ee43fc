/*
 * Holds one save database in memory, fills it at startup from a binary file or from preferences,
 * and writes it back on request, on a timer, on focus loss and on destruction. Save and ForceSave
 * both flush the database first and then part ways: Save starts a routine that keeps trying for
 * the file lock across frames, while ForceSave blocks its thread for the lock up to a time limit.
 * Once the lock is held, WriteNow writes on the spot or WriteInBackground passes lock and snapshot
 * to the writer. A failed load can set fileWritesBlocked, which makes both of these refuse to
 * write.
 */
#include "game/save/SaveManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Preferences.h"
#include "engine/serialization/JsonCodec.h"
#include "game/run/GameController.h"
#include "game/save/SerializationHelper.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <thread>

namespace Fernhollow::Save {

namespace {
// Rounds to one decimal, so the default wait of 2.0f reads "2.0 s" in the log.
std::string SecondsText(float seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(seconds));
    return text;
}
} // namespace

using Engine::Core::Log;
using Engine::Prefs::Preferences;
using Engine::Routines::RealSeconds;
using Engine::Routines::Routine;
using Engine::Routines::Seconds;
using Engine::Serialization::JsonCodec;

// The duplicate test comes before loading and registering, so a second copy neither reads the save
// nor takes the first one's place.
void SaveManager::Awake()
{
    // One save service per process: a second copy (the main menu loaded again) goes.
    if (dynamic_cast<SaveManager*>(GameController::SaveManager()) != nullptr) {
        // Tells OnDestroy to skip the final save and the unregistering, which belong to the first
        // copy.
        duplicate = true;
        Engine::Core::Destroy(GetGameObject());
        return;
    }
    Engine::Core::SceneManager::DontDestroyOnLoad(GetGameObject());
    // Starting clear leaves the stored save alone until the next write replaces it, and raises no
    // OnSaveLoaded; only Load does that.
    if (clearSave)
        InitClear();
    else
        Load();
    if (autoSaveEnabled)
        StartRoutine(AutoSaveRoutine());
    // Registered after loading, so whoever reaches the manager through GameController finds the
    // database filled.
    GameController::RegisterSaveManager(this);
}

void SaveManager::Update() { writer.Collect(); }

// A save routine may need further frames, which might not come once focus is gone; ForceSave has
// written or given up by the time it returns.
void SaveManager::OnApplicationFocus(bool hasFocus)
{
    if (!hasFocus)
        ForceSave();
}

void SaveManager::OnDestroy()
{
    if (duplicate)
        return;
    // Let a background write land first, so the final write below is not skipped for it.
    writer.WaitAll();
    ForceSave();
    // Cleared only while it still points here, so a manager registered in the meantime stays in
    // place.
    if (GameController::SaveManager() == this)
        GameController::RegisterSaveManager(nullptr);
}

// Gives null until InitClear or Load has set isSaveLoaded, so callers must test the result. Unlike
// GetSaveDatabase, it logs a request that comes too early.
SaveDatabase* SaveManager::DatabaseForRequests()
{
    if (!isSaveLoaded || !database) {
        Log::Error("Save file has not been loaded yet");
        return nullptr;
    }
    return &*database;
}

// Drops any database already held, along with whatever in it was not yet written.
void SaveManager::InitClear()
{
    database.emplace();
    database->Init();
    Log::Info("New save is created");
    isSaveLoaded = true;
}

// Takes effect once: after an earlier Load or InitClear it returns without rereading or raising
// the event. The flag is set before the event, so listeners can already get the database from
// DatabaseForRequests.
void SaveManager::Load()
{
    if (isSaveLoaded)
        return;
    if (saveType == SaveType::PlayerPrefs)
        LoadFromPrefs();
    else
        LoadFromFile();
    isSaveLoaded = true;
    OnSaveLoaded.Invoke();
}

// An absent key, text that does not parse and JSON that does not decode all leave the optional
// empty and end in a fresh database.
void SaveManager::LoadFromPrefs()
{
    const std::string text = Preferences::Shared().GetString(PREFS_KEY, "");
    std::optional<SaveDatabase> loaded;
    if (!text.empty())
        if (const auto document = JsonCodec::Parse(text))
            loaded = SaveDatabase::FromJson(*document);
    database = loaded ? std::move(*loaded) : SaveDatabase{};
    database->Init();
    Log::Info("Loaded SaveDatabase from PlayerPrefs");
}

void SaveManager::LoadFromFile()
{
    SaveDatabase loaded;
    const auto read = SerializationHelper::ReadPersistent(SAVE_FILE_NAME, false, "", loaded);
    // Missing is the normal first start and logs no error. Unreadable is the one case that moves
    // the old file aside, since there may still be data in it.
    switch (read.status) {
    case SerializationHelper::ReadStatus::Loaded:
        break;
    case SerializationHelper::ReadStatus::Missing:
        loaded = {};
        break;
    case SerializationHelper::ReadStatus::Empty:
        Log::Error(read.message);
        loaded = {};
        break;
    case SerializationHelper::ReadStatus::Unreadable:
        // Keep the player's data for a later rescue before the next save replaces it.
        try {
            const auto kept = SerializationHelper::KeepAside(SAVE_FILE_NAME);
            Log::Error("Save file could not be read (" + read.message + "); it is kept as '" + kept.string() +
                       "' and a new save is started");
        } catch (const std::exception& e) {
            // Nothing resets this flag, so file writes stay off for the life of this manager.
            // Saving to preferences does not consult it.
            fileWritesBlocked = true;
            Log::Error("Save file could not be read (" + read.message + ") nor moved aside (" + e.what() +
                       "); it will not be overwritten in this session");
        }
        loaded = {};
        break;
    }
    database = std::move(loaded);
    database->Init();
    Log::Info("Save file is loaded");
}

// The flush happens even while an earlier routine still waits for the lock. That routine reads the
// database only after it has the lock, so it picks up these changes too, with the multithreading
// choice it was started with.
void SaveManager::Save(bool multithreading)
{
    if (!database)
        return;
    writer.Collect();
    database->Flush();
    if (saveType == SaveType::PlayerPrefs) {
        SaveToPrefs();
        return;
    }
    if (saveRoutine.IsRunning())
        return; // the running routine writes what was just flushed
    saveRoutine = StartRoutine(SaveRoutine(multithreading));
    if (!saveRoutine && !IsDestroyed()) {
        // Routines do not run on an inactive object; write here rather than lose the save.
        bool failed = false;
        if (auto lock = TryLockFile(failed))
            WriteNow(*lock);
    }
}

// Does not consult saveRoutine. A routine still waiting for the lock writes again later, but from
// the same live database, so it cannot bring back older data.
void SaveManager::ForceSave()
{
    if (!database)
        return;
    writer.Collect();
    database->Flush();
    if (saveType == SaveType::PlayerPrefs) {
        SaveToPrefs();
        return;
    }
    if (auto lock = LockFileWaiting(forceSaveWaitSeconds))
        WriteNow(*lock);
    else
        Log::Error("Progress could not be saved: the save file '" +
                   SerializationHelper::PathOf(SAVE_FILE_NAME).string() +
                   "' could not be taken from another writer within " + SecondsText(forceSaveWaitSeconds));
}

// Stores the JSON form that LoadFromPrefs parses, whereas the file holds the binary form. No file
// lock is involved.
void SaveManager::SaveToPrefs()
{
    Preferences& prefs = Preferences::Shared();
    prefs.SetString(PREFS_KEY, JsonCodec::Dump(database->ToJson()));
    prefs.Save();
    Log::Info("Save Database is sent to PlayerPrefs");
}

// The two kinds of empty result steer the callers: SaveRoutine and LockFileWaiting try again while
// failed is false and give up once it is true.
std::optional<SaveFileLock> SaveManager::TryLockFile(bool& failed)
{
    failed = false;
    // At most two passes: attempt 0 may move a foreign entry aside and go round again, attempt 1
    // can only report the error.
    for (int attempt = 0;; ++attempt) {
        try {
            if (SerializationHelper::IsFileLocked(SAVE_FILE_NAME))
                return std::nullopt;
            const auto folder = SerializationHelper::Folder();
            return SaveFileLock::TryAcquire(*folder, SAVE_FILE_NAME);
        } catch (const std::exception& e) {
            // Something that is not a save file took the name since the load (a link, a FIFO):
            // move it aside, once, rather than open it.
            if (attempt == 0 && KeepAsideForeignEntry())
                continue;
            Log::Error(std::string("Save file cannot be opened: ") + e.what());
            failed = true;
            return std::nullopt;
        }
    }
}

// Returns true only after the rename worked, so the retry in TryLockFile finds the name free. For
// a missing or regular file the open failed for some other reason, which moving would not cure. An
// exception here also gives false, so the caller logs its own original error.
bool SaveManager::KeepAsideForeignEntry()
{
    try {
        const auto kind = SerializationHelper::Folder()->KindOf(SAVE_FILE_NAME);
        if (kind == Engine::Platform::FolderFiles::Kind::Missing ||
            kind == Engine::Platform::FolderFiles::Kind::Regular)
            return false;
        const auto kept = SerializationHelper::KeepAside(SAVE_FILE_NAME);
        Log::Error("Save file '" + SerializationHelper::PathOf(SAVE_FILE_NAME).string() + "' was " +
                   Engine::Platform::FolderFiles::KindName(kind) + "; it is kept as '" + kept.string() +
                   "' and not followed");
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Tests the deadline after each attempt, so even a wait of zero tries once. With 2.0 seconds and
// 20 ms sleeps it makes about 100 attempts at most. The steady clock keeps a change of the system
// time from altering the wait.
std::optional<SaveFileLock> SaveManager::LockFileWaiting(float seconds)
{
    using Clock = std::chrono::steady_clock;
    // The cast is needed because a float duration does not convert implicitly to the clock's
    // integer ticks.
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(seconds));
    for (;;) {
        // Our own background writes hold the file too; the newest state must land after them.
        writer.Collect();
        bool failed = false;
        if (auto lock = TryLockFile(failed))
            return lock;
        if (failed || Clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Serialises the database at this moment, on the calling thread and under the lock. Write errors
// are logged and not passed on, so the lock is released after a failed write too.
void SaveManager::WriteNow(SaveFileLock& lock)
{
    if (fileWritesBlocked) {
        Log::Error("Save file is not written: the unreadable file it would replace could not be kept");
        return;
    }
    try {
        SerializationHelper::Folder()->WriteAtomic(SAVE_FILE_NAME, database->ToBinary());
        Log::Info("Save file is updated");
    } catch (const std::exception& e) {
        Log::Error(std::string("Save file could not be written: ") + e.what());
    }
    lock.Release();
}

// Takes the lock by value because the hold must outlast this call and travel with the snapshot to
// the writer.
void SaveManager::WriteInBackground(SaveFileLock lock)
{
    if (fileWritesBlocked) {
        Log::Error("Save file is not written: the unreadable file it would replace could not be kept");
        return;
    }
    // The thread gets a copy of the cells as they are now; later changes wait for the next save.
    try {
        writer.Start(std::move(lock), database->Snapshot(), SerializationHelper::Folder(), SAVE_FILE_NAME);
    } catch (const std::exception& e) {
        Log::Error(std::string("Save file could not be written: ") + e.what());
    }
}

// While the file is merely busy it tries again every 0.2 seconds with no limit on the number of
// tries, and the game runs on in between. Only an attempt that sets failed ends it without a
// write.
Routine SaveManager::SaveRoutine(bool multithreading)
{
    bool failed = false;
    std::optional<SaveFileLock> lock = TryLockFile(failed);
    while (!lock) {
        if (failed) {
            Log::Error("Progress could not be saved");
            saveRoutine = {};
            co_return;
        }
        co_await Seconds{LOCK_RETRY_SECONDS};
        lock = TryLockFile(failed);
    }
    if (multithreading)
        WriteInBackground(std::move(*lock));
    else
        WriteNow(*lock);
    saveRoutine = {};
}

// Waits before saving, so with the default delay the first save comes after about 60 seconds, not
// at startup. The delay is read again each round, so a change applies from the next wait.
Routine SaveManager::AutoSaveRoutine()
{
    for (;;) {
        co_await RealSeconds{autoSaveDelay};
        Save(true);
    }
}

// Leaves a running manager's database in memory, so a later save creates the file again.
void SaveManager::DeleteSaveFile()
{
    SerializationHelper::DeletePersistent(SAVE_FILE_NAME);
    Preferences::Shared().DeleteAll();
    Log::Info("Save file is deleted!");
}

} // namespace Fernhollow::Save
