#pragma once

#include <filesystem>
#include <optional>

namespace Fernhollow::Save
{

// Exclusive hold on a save file while it is written (an advisory flock), so that the lock test
// of every other writer sees the file as busy. Writers replace the file by renaming a new one
// over it, so a hold is only taken once the lock sits on the file the path currently names.
class SaveFileLock
{
public:
    // Waits until the file can be held; creates it (empty) when it does not exist yet.
    // Throws std::system_error when it cannot be opened.
    static SaveFileLock Acquire(const std::filesystem::path& path);
    // None when another holder has it right now.
    static std::optional<SaveFileLock> TryAcquire(const std::filesystem::path& path);
    // The exclusive-open test: false when the file does not exist, true when someone holds it.
    // Throws std::system_error for errors other than the file being absent.
    static bool IsLocked(const std::filesystem::path& path);

    SaveFileLock(SaveFileLock&& other) noexcept;
    SaveFileLock& operator=(SaveFileLock&& other) noexcept;
    SaveFileLock(const SaveFileLock&) = delete;
    SaveFileLock& operator=(const SaveFileLock&) = delete;
    ~SaveFileLock();

    void Release();

private:
    explicit SaveFileLock(int fd) : fd(fd) {}
    static std::optional<SaveFileLock> Take(const std::filesystem::path& path, bool wait);

    int fd = -1;
};

} // namespace Fernhollow::Save
