#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "game/save/BackgroundSaveWriter.h"
#include "game/save/ISaveManager.h"
#include "game/save/SaveDatabase.h"
#include "game/save/SaveType.h"

#include <optional>

namespace Fernhollow::Save {

// Owns the save store for the whole process: loads it when created, hands out records by name,
// and writes it to the "game_save" file (optionally on a background thread) or to the preference
// key "save". Lives on its own scene object that survives scene loads.
class SaveManager : public Engine::Core::Component, public ISaveManager {
public:
    static constexpr const char* SAVE_FILE_NAME = "game_save";
    static constexpr const char* PREFS_KEY = "save";
    static constexpr float LOCK_RETRY_SECONDS = 0.2f;

    // Authored.
    SaveType saveType = SaveType::SaveFile;
    bool clearSave = false;
    bool autoSaveEnabled = false;
    float autoSaveDelay = 60.0f; // seconds of real time
    // How long a forced save (focus loss, exit) waits for another writer to let the file go
    // before it reports that the progress could not be saved.
    float forceSaveWaitSeconds = 2.0f;

    SaveDatabase* GetSaveDatabase() { return database ? &*database : nullptr; }
    bool IsSaveLoaded() const { return isSaveLoaded; }
    Engine::Core::Event<> OnSaveLoaded;

    void Save(bool multithreading) override;
    // Writes now on the main thread. When another write holds the file it waits up to
    // forceSaveWaitSeconds, then logs an error that the progress could not be saved.
    void ForceSave();
    void Load();
    void InitClear();
    bool IsSaving() const { return saveRoutine.IsRunning(); }
    // Waits for background writes to finish (tests, shutdown).
    void WaitForBackgroundWrites() { writer.WaitAll(); }

    // Removes the save file and every preference key. Nothing in the game calls it.
    static void DeleteSaveFile();

protected:
    void Awake() override;
    // Reports the background writes that have finished.
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;
    SaveDatabase* DatabaseForRequests() override;

private:
    Engine::Routines::Routine SaveRoutine(bool multithreading);
    Engine::Routines::Routine AutoSaveRoutine();
    void LoadFromFile();
    void LoadFromPrefs();
    void SaveToPrefs();
    void WriteNow(SaveFileLock& lock);
    void WriteInBackground(SaveFileLock lock);
    // The lock when the file is free to write; none while another write holds it, or with
    // failed set when the file cannot be opened at all.
    std::optional<SaveFileLock> TryLockFile(bool& failed);
    // Moves a link, directory or special file that took the save file's name out of the way.
    bool KeepAsideForeignEntry();
    // The lock, waiting up to the given real time for another writer; none when it stays held.
    std::optional<SaveFileLock> LockFileWaiting(float seconds);

    bool duplicate = false;

    std::optional<SaveDatabase> database;
    bool isSaveLoaded = false;
    // Set when an unreadable save file could not be moved aside: writing would destroy it.
    bool fileWritesBlocked = false;
    Engine::Routines::RoutineHandle saveRoutine;
    BackgroundSaveWriter writer;
};

} // namespace Fernhollow::Save
