#pragma once

#include <filesystem>
#include <string>

namespace Engine::Platform {

// Process-level services: the writable data folder, quitting, focus.
class Platform {
public:
    // The per-application data folder. Until one is set, SDL's preference
    // path for (organisation, application) is used.
    static const std::filesystem::path& DataFolder();
    static void SetDataFolder(std::filesystem::path folder);
    // Creates the folder when missing and checks a file can be written in it.
    // Returns false with a message in error when it cannot.
    static bool PrepareDataFolder(std::string& error);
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
