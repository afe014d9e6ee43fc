#pragma once

#include "engine/platform/FolderFiles.h"

#include <optional>
#include <string>

namespace Fernhollow::Save {

// Exclusive hold on a save file while it is written (an advisory flock), so that the lock test
// of every other writer sees the file as busy. Writers replace the file by renaming a new one
// over it, so a hold is only taken once the lock sits on the file the name currently stands for.
// The file is opened through its folder's descriptor and only when it is a regular file: a link,
// FIFO or device under the name is refused, never followed nor waited on.
class SaveFileLock {
public:
    // Waits until the file can be held; creates it (empty) when it does not exist yet.
    // Throws std::system_error when it cannot be opened.
    static SaveFileLock Acquire(const Engine::Platform::FolderFiles& folder, const std::string& name);
    // None when another holder has it right now.
    static std::optional<SaveFileLock> TryAcquire(const Engine::Platform::FolderFiles& folder, const std::string& name);
    // The exclusive-open test: false when the file does not exist, true when someone holds it.
    // Throws std::system_error for errors other than the file being absent.
    static bool IsLocked(const Engine::Platform::FolderFiles& folder, const std::string& name);

    SaveFileLock(SaveFileLock&& other) noexcept;
    SaveFileLock& operator=(SaveFileLock&& other) noexcept;
    SaveFileLock(const SaveFileLock&) = delete;
    SaveFileLock& operator=(const SaveFileLock&) = delete;
    ~SaveFileLock();

    void Release();

private:
    explicit SaveFileLock(int fd) : fd(fd) {}
    static std::optional<SaveFileLock> Take(const Engine::Platform::FolderFiles& folder, const std::string& name,
                                            bool wait);

    int fd = -1;
};

} // namespace Fernhollow::Save
