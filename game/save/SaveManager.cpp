#include "game/save/SaveManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Preferences.h"
#include "engine/serialization/AtomicFile.h"
#include "engine/serialization/JsonCodec.h"
#include "game/run/GameController.h"
#include "game/save/SerializationHelper.h"

#include <exception>

namespace Fernhollow::Save
{

using Engine::Core::Log;
using Engine::Prefs::Preferences;
using Engine::Routines::RealSeconds;
using Engine::Routines::Routine;
using Engine::Routines::Seconds;
using Engine::Serialization::JsonCodec;

void SaveManager::Awake()
{
    // One save service per process: a second copy (the main menu loaded again) goes.
    if (dynamic_cast<SaveManager*>(GameController::SaveManager()) != nullptr)
    {
        duplicate = true;
        Engine::Core::Destroy(GetGameObject());
        return;
    }
    Engine::Core::SceneManager::DontDestroyOnLoad(GetGameObject());
    if (clearSave)
        InitClear();
    else
        Load();
    if (autoSaveEnabled)
        StartRoutine(AutoSaveRoutine());
    GameController::RegisterSaveManager(this);
}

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
    if (GameController::SaveManager() == this)
        GameController::RegisterSaveManager(nullptr);
}

SaveDatabase* SaveManager::DatabaseForRequests()
{
    if (!isSaveLoaded || !database)
    {
        Log::Error("Save file has not been loaded yet");
        return nullptr;
    }
    return &*database;
}

void SaveManager::InitClear()
{
    database.emplace();
    database->Init();
    Log::Info("New save is created");
    isSaveLoaded = true;
}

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
    switch (read.status)
    {
    case SerializationHelper::ReadStatus::Loaded: break;
    case SerializationHelper::ReadStatus::Missing: loaded = {}; break;
    case SerializationHelper::ReadStatus::Empty:
        Log::Error(read.message);
        loaded = {};
        break;
    case SerializationHelper::ReadStatus::Unreadable:
        // Keep the player's data for a later rescue before the next save replaces it.
        try
        {
            const auto kept = SerializationHelper::KeepAside(SAVE_FILE_NAME);
            Log::Error("Save file could not be read (" + read.message + "); it is kept as '" + kept.string() +
                       "' and a new save is started");
        }
        catch (const std::exception& e)
        {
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

void SaveManager::Save(bool multithreading)
{
    if (!database)
        return;
    writer.Collect();
    database->Flush();
    if (saveType == SaveType::PlayerPrefs)
    {
        SaveToPrefs();
        return;
    }
    if (saveRoutine.IsRunning())
        return; // the running routine writes what was just flushed
    saveRoutine = StartRoutine(SaveRoutine(multithreading));
    if (!saveRoutine && !IsDestroyed())
    {
        // Routines do not run on an inactive object; write here rather than lose the save.
        if (auto lock = TryLockFile())
            WriteNow(*lock);
    }
}

void SaveManager::ForceSave()
{
    if (!database)
        return;
    writer.Collect();
    database->Flush();
    if (saveType == SaveType::PlayerPrefs)
    {
        SaveToPrefs();
        return;
    }
    if (auto lock = TryLockFile())
        WriteNow(*lock);
}

void SaveManager::SaveToPrefs()
{
    Preferences& prefs = Preferences::Shared();
    prefs.SetString(PREFS_KEY, JsonCodec::Dump(database->ToJson()));
    prefs.Save();
    Log::Info("Save Database is sent to PlayerPrefs");
}

std::optional<SaveFileLock> SaveManager::TryLockFile()
{
    try
    {
        if (SerializationHelper::IsFileLocked(SAVE_FILE_NAME))
            return std::nullopt;
        return SaveFileLock::TryAcquire(SerializationHelper::PathOf(SAVE_FILE_NAME));
    }
    catch (const std::exception& e)
    {
        Log::Error(std::string("Save file cannot be opened: ") + e.what());
        return std::nullopt;
    }
}

void SaveManager::WriteNow(SaveFileLock& lock)
{
    if (fileWritesBlocked)
    {
        Log::Error("Save file is not written: the unreadable file it would replace could not be kept");
        return;
    }
    try
    {
        Engine::Serialization::AtomicFile::Write(SerializationHelper::PathOf(SAVE_FILE_NAME), database->ToBinary());
        Log::Info("Save file is updated");
    }
    catch (const std::exception& e)
    {
        Log::Error(std::string("Save file could not be written: ") + e.what());
    }
    lock.Release();
}

void SaveManager::WriteInBackground(SaveFileLock lock)
{
    if (fileWritesBlocked)
    {
        Log::Error("Save file is not written: the unreadable file it would replace could not be kept");
        return;
    }
    // The thread gets a copy of the cells as they are now; later changes wait for the next save.
    writer.Start(std::move(lock), database->Snapshot(), SerializationHelper::PathOf(SAVE_FILE_NAME));
    Log::Info("Save file is updated");
}

Routine SaveManager::SaveRoutine(bool multithreading)
{
    std::optional<SaveFileLock> lock = TryLockFile();
    while (!lock)
    {
        co_await Seconds{LOCK_RETRY_SECONDS};
        lock = TryLockFile();
    }
    if (multithreading)
        WriteInBackground(std::move(*lock));
    else
        WriteNow(*lock);
    saveRoutine = {};
}

Routine SaveManager::AutoSaveRoutine()
{
    for (;;)
    {
        co_await RealSeconds{autoSaveDelay};
        Save(true);
    }
}

void SaveManager::DeleteSaveFile()
{
    SerializationHelper::DeletePersistent(SAVE_FILE_NAME);
    Preferences::Shared().DeleteAll();
    Log::Info("Save file is deleted!");
}

} // namespace Fernhollow::Save
