/*
 * Keeps the process's data folder path and the one open FolderFiles for it, and passes focus
 * changes on to the world. The path and the open folder sit in function-local statics, and
 * DataFolderFiles reopens the folder when the two no longer match. Preparing and claiming the
 * folder both go through that call, so the write probe and the instance lock use the same object
 * as later file access.
 */
#include "engine/platform/Platform.h"

#include "engine/core/World.h"

#include <SDL.h>

#include <system_error>

namespace Engine::Platform {

namespace {

std::filesystem::path& Folder()
{
    static std::filesystem::path folder;
    return folder;
}

std::shared_ptr<FolderFiles>& OpenFolder()
{
    static std::shared_ptr<FolderFiles> files;
    return files;
}

} // namespace

const std::filesystem::path& Platform::DataFolder()
{
    // An empty path means "not set yet"; the default is worked out on first use and then kept.
    if (Folder().empty()) {
        if (char* pref = SDL_GetPrefPath(ORGANISATION, APPLICATION)) {
            std::string path(pref);
            SDL_free(pref);
            // As paths, "/data/" and "/data" compare unequal, so trailing slashes go; the size
            // test keeps a bare "/" whole.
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
    if (Folder() != text) {
        OpenFolder().reset(); // the old folder's descriptor (and instance lock) go with it
    }
    Folder() = text;
}

std::shared_ptr<FolderFiles> Platform::DataFolderFiles()
{
    auto& files = OpenFolder();
    if (!files || files->Path() != DataFolder() || !files->StillAtItsPath()) {
        // A folder removed and made again under the same path (tests do) is a new folder.
        const bool locked = files && files->HoldsInstanceLock();
        files = FolderFiles::Open(DataFolder(), true);
        // The lock belongs to the FolderFiles object, so a replacement has to take it anew.
        if (locked) {
            files->TryLockInstance();
        }
    }
    return files;
}

bool Platform::PrepareDataFolder(std::string& error)
{
    const auto& folder = DataFolder();
    try {
        DataFolderFiles();
    } catch (const std::system_error& e) {
        error = "Cannot create or open the data folder " + folder.string() + ": " + e.code().message();
        return false;
    }
    try {
        // DataFolderFiles has just filled this slot, so the pointer is not null here.
        OpenFolder()->ProbeWritable();
    } catch (const std::system_error& e) {
        error = "Cannot write in the data folder " + folder.string() + ": " + e.code().message();
        return false;
    }
    return true;
}

bool Platform::ClaimDataFolder(std::string& error)
{
    try {
        if (DataFolderFiles()->TryLockInstance()) {
            return true;
        }
        error = "The data folder " + DataFolder().string() +
            " is in use by another running copy of the game; close it first or choose another folder";
    } catch (const std::system_error& e) {
        error = "Cannot lock the data folder " + DataFolder().string() + ": " + e.code().message();
    }
    return false;
}

void Platform::NotifyFocus(bool hasFocus)
{
    if (focused == hasFocus) {
        return;
    }
    // Set before the broadcast, so a component that asks HasFocus while handling it gets the new
    // state.
    focused = hasFocus;
    Core::World::BroadcastFocus(hasFocus);
}

} // namespace Engine::Platform
