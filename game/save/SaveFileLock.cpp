/*
 * Guards a save file with an exclusive flock held through an open descriptor, so owning the object
 * means owning the lock, and closing the descriptor releases it. Acquire and TryAcquire share one
 * loop that locks and then checks that the name still leads to the locked file. IsLocked only
 * probes, and its answer may be outdated as soon as it returns.
 */
#include "game/save/SaveFileLock.h"

#include <cerrno>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Fernhollow::Save {

namespace {
[[noreturn]] void Fail(int error, const char* what, const Engine::Platform::FolderFiles& folder,
                       const std::string& name)
{
    throw std::system_error(error, std::generic_category(),
                            std::string(what) + " '" + folder.PathOf(name).string() + "'");
}

// A signal can interrupt a waiting flock with EINTR, which is no refusal, so the call is repeated.
int LockRetrying(int fd, int operation)
{
    int result = 0;
    do
        result = ::flock(fd, operation);
    while (result != 0 && errno == EINTR);
    return result;
}
} // namespace

// Returns none only when wait is false and another holder has the lock; other lock failures throw.
std::optional<SaveFileLock> SaveFileLock::Take(const Engine::Platform::FolderFiles& folder, const std::string& name,
                                               bool wait)
{
    for (;;) {
        const int fd = folder.OpenRegular(name, true);
        if (LockRetrying(fd, LOCK_EX | (wait ? 0 : LOCK_NB)) != 0) {
            // Saved first, because close may overwrite errno.
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK)
                return std::nullopt;
            Fail(error, "cannot lock", folder, name);
        }
        // A writer may have renamed a new file over the name while we waited; then the lock
        // guards a file nobody will open again, so take the current one instead.
        struct stat held {};
        struct stat current {};
        // Device and inode together identify a file. If inode 10 was locked but the name now leads
        // to inode 11, or to nothing, the descriptor is closed and the loop opens the name again.
        if (::fstat(fd, &held) == 0 &&
            ::fstatat(folder.Descriptor(), name.c_str(), &current, AT_SYMLINK_NOFOLLOW) == 0 &&
            held.st_dev == current.st_dev && held.st_ino == current.st_ino)
            return SaveFileLock(fd);
        ::close(fd);
    }
}

SaveFileLock SaveFileLock::Acquire(const Engine::Platform::FolderFiles& folder, const std::string& name)
{
    // Dereferencing is valid because a waiting Take either returns a lock or throws.
    return std::move(*Take(folder, name, true));
}

std::optional<SaveFileLock> SaveFileLock::TryAcquire(const Engine::Platform::FolderFiles& folder,
                                                     const std::string& name)
{
    return Take(folder, name, false);
}

bool SaveFileLock::IsLocked(const Engine::Platform::FolderFiles& folder, const std::string& name)
{
    if (folder.KindOf(name) == Engine::Platform::FolderFiles::Kind::Missing)
        return false;
    int fd = -1;
    try {
        fd = folder.OpenRegular(name, false);
    } catch (const std::system_error& e) {
        if (e.code() == std::errc::no_such_file_or_directory)
            return false; // removed since the look
        throw;
    }
    const bool locked = LockRetrying(fd, LOCK_EX | LOCK_NB) != 0;
    const int error = errno;
    ::close(fd); // closing drops the test lock if it was taken
    // Only EWOULDBLOCK means that someone holds the lock; other errors say nothing about it and
    // are thrown.
    if (locked && error != EWOULDBLOCK)
        Fail(error, "cannot test the lock of", folder, name);
    return locked;
}

// The source is left with -1, so its destructor does not close the descriptor that now belongs
// here.
SaveFileLock::SaveFileLock(SaveFileLock&& other) noexcept : fd(std::exchange(other.fd, -1)) {}

SaveFileLock& SaveFileLock::operator=(SaveFileLock&& other) noexcept
{
    if (this != &other) {
        // The lock held so far is dropped before the new one is taken over.
        Release();
        fd = std::exchange(other.fd, -1);
    }
    return *this;
}

SaveFileLock::~SaveFileLock() { Release(); }

void SaveFileLock::Release()
{
    if (fd >= 0) {
        ::close(fd);
        // Resetting to -1 makes a second Release do nothing, rather than close a number the system
        // may have reused.
        fd = -1;
    }
}

} // namespace Fernhollow::Save
