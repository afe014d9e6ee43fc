#pragma once

#include "engine/platform/FolderFiles.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Engine::Platform {

// Process-level services: the writable data folder, quitting, focus.
class Platform {
public:
    // The per-application data folder. Until one is set, SDL's preference
    // path for (organisation, application) is used.
    static const std::filesystem::path& DataFolder();
    static void SetDataFolder(std::filesystem::path folder);
    // Creates the folder when missing and checks a file can be written in it, without touching
    // any name already there. Returns false with the cause in error when it cannot.
    static bool PrepareDataFolder(std::string& error);
    // Makes this process the one running copy that owns the data folder, for as long as it runs.
    // False when another running copy holds it; error then says so.
    static bool ClaimDataFolder(std::string& error);
    // The data folder, opened once; every file in it is read and written through this.
    // Throws std::system_error when the folder cannot be opened.
    static std::shared_ptr<FolderFiles> DataFolderFiles();
    static std::string DataFolderPrefix() { return DataFolder().string() + "/"; }

    static void Quit() { quitRequested = true; }
    static bool QuitRequested() { return quitRequested; }
    static void ResetQuit() { quitRequested = false; }

    // Delivers focus loss or gain to every active component.
    static void NotifyFocus(bool hasFocus);
    static bool HasFocus() { return focused; }

    static constexpr const char* ORGANISATION = "Fernhollow";
    static constexpr const char* APPLICATION = "Fernhollow";

private:
    static inline bool quitRequested = false;
    static inline bool focused = true;
};

} // namespace Engine::Platform
