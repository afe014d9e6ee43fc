/*
 * Holds a save file through an flock on an open descriptor, which each lock object owns alone and
 * closes to let go. Take does the work for both acquiring calls: it opens, locks and then checks
 * that the path still names the locked file, starting over if not. IsLocked instead takes a trial
 * lock and drops it at once.
 */
#include "game/save/SaveFileLock.h"

#include <cerrno>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Fernhollow::Save
{

namespace
{
[[noreturn]] void Fail(const char* what, const std::filesystem::path& path)
{
    throw std::system_error(errno, std::generic_category(), std::string(what) + " '" + path.string() + "'");
}

int LockRetrying(int fd, int operation)
{
    int result = 0;
    do
        result = ::flock(fd, operation);
    while (result != 0 && errno == EINTR);
    return result;
}
} // namespace

std::optional<SaveFileLock> SaveFileLock::Take(const std::filesystem::path& path, bool wait)
{
    for (;;)
    {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0)
            Fail("cannot open", path);
        if (LockRetrying(fd, LOCK_EX | (wait ? 0 : LOCK_NB)) != 0)
        {
            // close may change errno, so the flock error is kept for the test below and put back
            // for Fail, which reads errno.
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK)
                return std::nullopt;
            errno = error;
            Fail("cannot lock", path);
        }
        // A writer may have renamed a new file over the path while we waited; then the lock
        // guards a file nobody will open again, so take the current one instead.
        struct stat held{};
        struct stat current{};
        if (::fstat(fd, &held) == 0 && ::stat(path.c_str(), &current) == 0 && held.st_dev == current.st_dev &&
            held.st_ino == current.st_ino)
            return SaveFileLock(fd);
        ::close(fd);
    }
}

SaveFileLock SaveFileLock::Acquire(const std::filesystem::path& path)
{
    // Take gives none only on EWOULDBLOCK, which flock reports only with LOCK_NB, so a waiting
    // call has a value to dereference.
    return std::move(*Take(path, true));
}

std::optional<SaveFileLock> SaveFileLock::TryAcquire(const std::filesystem::path& path)
{
    return Take(path, false);
}

bool SaveFileLock::IsLocked(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        if (errno == ENOENT)
            return false;
        Fail("cannot open", path);
    }
    // flock locks belong to the open file, not the process, so a hold elsewhere in this same
    // program also shows as busy.
    const bool locked = LockRetrying(fd, LOCK_EX | LOCK_NB) != 0;
    const int error = errno;
    ::close(fd); // closing drops the test lock if it was taken
    if (locked && error != EWOULDBLOCK)
    {
        errno = error;
        Fail("cannot test the lock of", path);
    }
    return locked;
}

SaveFileLock::SaveFileLock(SaveFileLock&& other) noexcept
    : fd(std::exchange(other.fd, -1))
{
}

SaveFileLock& SaveFileLock::operator=(SaveFileLock&& other) noexcept
{
    if (this != &other)
    {
        // The old descriptor must be closed first, or its lock would stay held with no owner.
        Release();
        fd = std::exchange(other.fd, -1);
    }
    return *this;
}

SaveFileLock::~SaveFileLock()
{
    Release();
}

void SaveFileLock::Release()
{
    if (fd >= 0)
    {
        ::close(fd);
        fd = -1;
    }
}

} // namespace Fernhollow::Save
