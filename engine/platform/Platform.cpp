/*
 * Settles the data folder on first use and passes focus changes on to the world. One static path
 * holds the folder, and an empty path means none is chosen yet, so PrepareDataFolder goes through
 * DataFolder to test the same folder that other callers get.
 */
#include "engine/platform/Platform.h"

#include "engine/core/World.h"

#include <SDL.h>

#include <fstream>
#include <system_error>

namespace Engine::Platform {

namespace {

std::filesystem::path& Folder()
{
    static std::filesystem::path folder;
    return folder;
}

} // namespace

const std::filesystem::path& Platform::DataFolder()
{
    if (Folder().empty()) {
        if (char* pref = SDL_GetPrefPath(ORGANISATION, APPLICATION)) {
            std::string path(pref);
            SDL_free(pref);
            // DataFolderPrefix adds its own slash, and Preferences compares this path with a
            // parent path that has none. The size check keeps a bare root intact.
            while (path.size() > 1 && path.back() == '/') {
                path.pop_back();
            }
            Folder() = path;
        } else {
            Folder() = std::filesystem::current_path() / "fernhollow-data";
        }
    }
    return Folder();
}

void Platform::SetDataFolder(std::filesystem::path folder)
{
    std::string text = folder.string();
    while (text.size() > 1 && text.back() == '/') {
        text.pop_back();
    }
    Folder() = text;
}

bool Platform::PrepareDataFolder(std::string& error)
{
    const auto& folder = DataFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "Cannot create the data folder " + folder.string() + ": " + ec.message();
        return false;
    }
    const auto probe = folder / ".write-test";
    {
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        // The flush pushes the buffered bytes out, so a failed write shows up here. The enclosing
        // block closes the file before it is removed.
        if (!out || !(out << "ok") || !out.flush()) {
            error = "The data folder " + folder.string() + " is not writable";
            return false;
        }
    }
    std::filesystem::remove(probe, ec);
    return true;
}

void Platform::NotifyFocus(bool hasFocus)
{
    if (focused == hasFocus) {
        return;
    }
    // Set before the broadcast, so a component that asks HasFocus while being notified sees the
    // new state.
    focused = hasFocus;
    Core::World::BroadcastFocus(hasFocus);
}

} // namespace Engine::Platform
