/*
 * Reads, writes, renames and lists files in one folder through a descriptor held since Open, so
 * the work stays in that folder even if its path is later moved or replaced. Public calls that
 * take a target name pass it through CheckName or use it just as a prefix to match. Writes go
 * through CreateTemporary, WriteFully and a rename, so readers see a whole old or new file. Reads
 * accept regular files alone and judge the opened descriptor, not the name. Failures are thrown,
 * mostly by Fail as a system_error carrying errno. TryLockInstance adds a lock that lasts as long
 * as the object.
 */
#include "engine/platform/FolderFiles.h"

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine::Platform {

namespace {

[[noreturn]] void Fail(int error, const std::string& what, const std::filesystem::path& path)
{
    throw std::system_error(error, std::generic_category(), what + " '" + path.string() + "'");
}

// A plain name inside the folder: no separators, no way up or out.
void CheckName(std::string_view name, const std::filesystem::path& folder)
{
    // The zero byte matters because names are later passed as C strings: a name with one in the
    // middle would be cut there and reach a different file.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos) {
        throw std::invalid_argument("'" + std::string(name) + "' is not a file name inside '" + folder.string() + "'");
    }
}

// Closes its descriptor on each way out of a scope, exceptions included. Release hands ownership
// to the caller and leaves -1, which the destructor skips.
class OwnedFd {
public:
    explicit OwnedFd(int fd) : fd(fd) {}
    ~OwnedFd()
    {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    // A copy would close the same number twice, and by then that number might belong to another
    // file.
    OwnedFd(const OwnedFd&) = delete;
    OwnedFd& operator=(const OwnedFd&) = delete;
    int Get() const { return fd; }
    int Release()
    {
        const int f = fd;
        fd = -1;
        return f;
    }

private:
    int fd;
};

// Turns 8 random bytes into 16 hex digits; bytes 0x0a and 0xff become "0aff". getrandom may be
// interrupted, so the loop counts what has arrived.
std::string RandomSuffix()
{
    std::uint8_t bytes[8] = {};
    std::size_t got = 0;
    while (got < sizeof bytes) {
        const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail(errno, "cannot draw a random name for a file in", ".");
        }
        got += static_cast<std::size_t>(n);
    }
    char text[2 * sizeof bytes + 1];
    for (std::size_t i = 0; i < sizeof bytes; ++i) {
        // The size 3 leaves room for the terminator, which the next pair overwrites; the last one
        // ends the string.
        std::snprintf(text + 2 * i, 3, "%02x", bytes[i]);
    }
    return text;
}

// Reports through error and does not throw, so callers can delete their temporary file first. A
// short write continues from where it stopped, and zero in error means that all the bytes were
// taken.
void WriteFully(int fd, std::span<const std::uint8_t> bytes, int& error)
{
    std::size_t done = 0;
    error = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = errno;
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

} // namespace

std::shared_ptr<FolderFiles> FolderFiles::Open(const std::filesystem::path& folder, bool create)
{
    if (create) {
        std::error_code ec;
        // Makes missing parents as well; a folder that already exists is no error.
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            Fail(ec.value(), "cannot create the folder", folder);
        }
    }
    // The folder itself may be reached through a link the player set up; what is inside it is not.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        Fail(errno, "cannot open the folder", folder);
    }
    return std::shared_ptr<FolderFiles>(new FolderFiles(folder, fd));
}

FolderFiles::~FolderFiles()
{
    // Closing this descriptor gives up the lock taken by TryLockInstance.
    if (instanceLock >= 0) {
        ::close(instanceLock);
    }
    if (fd >= 0) {
        ::close(fd);
    }
}

FolderFiles::Kind FolderFiles::KindOf(std::string_view name) const
{
    CheckName(name, path);
    struct stat info {};
    // Looks at the name itself and not through a link, so a link whose target is gone is reported
    // as SymbolicLink and not as Missing.
    if (::fstatat(fd, std::string(name).c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) {
            return Kind::Missing;
        }
        Fail(errno, "cannot examine", PathOf(name));
    }
    if (S_ISREG(info.st_mode)) {
        return Kind::Regular;
    }
    if (S_ISLNK(info.st_mode)) {
        return Kind::SymbolicLink;
    }
    if (S_ISDIR(info.st_mode)) {
        return Kind::Directory;
    }
    return Kind::Other;
}

// The phrases are worded to fit into error messages, as in "refusing a directory at".
const char* FolderFiles::KindName(Kind kind)
{
    switch (kind) {
    case Kind::Missing:
        return "missing";
    case Kind::Regular:
        return "a regular file";
    case Kind::SymbolicLink:
        return "a symbolic link";
    case Kind::Directory:
        return "a directory";
    case Kind::Other:
        return "a special file (FIFO, socket or device)";
    }
    return "unknown";
}

// Returns a descriptor that the caller must close. It is read-only even with create, which makes
// an empty file when the name is missing.
int FolderFiles::OpenRegular(std::string_view name, bool create) const
{
    CheckName(name, path);
    const Kind kind = KindOf(name);
    if (kind != Kind::Regular && !(create && kind == Kind::Missing)) {
        if (kind == Kind::Missing) {
            Fail(ENOENT, "cannot open", PathOf(name));
        }
        // ELOOP is also what the open below gives for a link under O_NOFOLLOW, so callers see one
        // code for both cases.
        Fail(kind == Kind::SymbolicLink ? ELOOP : EINVAL, std::string("refusing ") + KindName(kind) + " at",
             PathOf(name));
    }
    // O_NOFOLLOW and O_NONBLOCK close the gap between the look above and the open: a link or a
    // FIFO swapped in meanwhile fails here or is refused below, and never blocks.
    const int flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (create ? O_CREAT : 0);
    OwnedFd file(::openat(fd, std::string(name).c_str(), flags, 0644));
    if (file.Get() < 0) {
        Fail(errno, "cannot open", PathOf(name));
    }
    // Examines the opened file, not the name, which may point elsewhere by now.
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        Fail(errno, "cannot examine", PathOf(name));
    }
    if (!S_ISREG(info.st_mode)) {
        Fail(EINVAL, "refusing a file that is not a regular file at", PathOf(name));
    }
    // Released at the very end, so each failure above still closes the file.
    return file.Release();
}

// Returns the whole file or throws; it does not hand back a shortened one. Unlike OpenRegular it
// does not look at the name first, but lets the open refuse a link and fstat refuse the other
// kinds.
std::vector<std::uint8_t> FolderFiles::ReadAll(std::string_view name, std::size_t maxBytes) const
{
    CheckName(name, path);
    OwnedFd file(::openat(fd, std::string(name).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0) {
        if (errno == ELOOP) {
            Fail(ELOOP, "refusing a symbolic link at", PathOf(name));
        }
        Fail(errno, "cannot open", PathOf(name));
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        Fail(errno, "cannot examine", PathOf(name));
    }
    if (!S_ISREG(info.st_mode)) {
        Fail(EINVAL,
             std::string("refusing ") +
                 (S_ISDIR(info.st_mode) ? "a directory" : "a special file (FIFO, socket or device)") + " at",
             PathOf(name));
    }
    // Refuses by the reported size before memory is reserved for it.
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        throw std::length_error("'" + PathOf(name).string() + "' is larger than " + std::to_string(maxBytes) +
                                " bytes");
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t chunk[16384];
    // Reads until the end of the file and not up to the reported size, so a file that shrinks or
    // grows meanwhile is still handled.
    for (;;) {
        const ssize_t n = ::read(file.Get(), chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail(errno, "cannot read", PathOf(name));
        }
        if (n == 0) {
            break;
        }
        // The size may grow while we read; the limit holds whatever stat said.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            throw std::length_error("'" + PathOf(name).string() + "' is larger than " + std::to_string(maxBytes) +
                                    " bytes");
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return bytes;
}

// Returns the new descriptor and puts the chosen name in tempName; the caller owns both and must
// rename or delete the file. O_EXCL makes an existing name fail, even a link, so no other file is
// opened by mistake.
int FolderFiles::CreateTemporary(std::string_view name, std::string& tempName) const
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        tempName = TemporaryPrefix(name) + RandomSuffix();
        const int file = ::openat(fd, tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (file >= 0) {
            return file;
        }
        // A taken name is worth another draw; other errors, such as a full disk, would just
        // repeat.
        if (errno != EEXIST) {
            Fail(errno, "cannot create", PathOf(tempName));
        }
    }
    Fail(EEXIST, "cannot find a free temporary name for", PathOf(name));
}

void FolderFiles::WriteAtomic(std::string_view name, std::span<const std::uint8_t> bytes, bool flush) const
{
    const std::span<const std::uint8_t> parts[] = {bytes};
    WriteAtomic(name, parts, flush);
}

void FolderFiles::WriteAtomic(std::string_view name, std::span<const std::span<const std::uint8_t>> parts,
                              bool flush) const
{
    CheckName(name, path);
    std::string tempName;
    OwnedFd file(CreateTemporary(name, tempName));
    // Does not return, since Fail throws. The error comes in as a value because close and unlinkat
    // may overwrite errno.
    auto discard = [&](const std::string& what, int error) {
        if (file.Get() >= 0) {
            ::close(file.Release());
        }
        ::unlinkat(fd, tempName.c_str(), 0);
        Fail(error, what, PathOf(tempName));
    };
    int error = 0;
    for (const std::span<const std::uint8_t> bytes : parts) {
        WriteFully(file.Get(), bytes, error);
        if (error != 0) {
            discard("cannot write", error);
        }
    }
    // Flushed before the rename; otherwise a power cut could leave the final name on a file whose
    // contents never reached the disk.
    if (flush && ::fsync(file.Get()) != 0) {
        discard("cannot flush", errno);
    }
    // Release comes first so that the descriptor is not closed again: after a failed close,
    // discard finds -1 and just deletes the temporary.
    if (::close(file.Release()) != 0) {
        discard("cannot close", errno);
    }
    // rename replaces the name itself: a link under the target name is replaced, not followed.
    if (::renameat(fd, tempName.c_str(), fd, std::string(name).c_str()) != 0) {
        // Saved because unlinkat may change errno.
        const int renameError = errno;
        ::unlinkat(fd, tempName.c_str(), 0);
        Fail(renameError, "cannot rename over", PathOf(name));
    }
    // The rename is a change to the folder, so the folder needs a flush of its own for the new
    // name to survive a power cut.
    if (flush) {
        ::fsync(fd);
    }
}

// Writes the characters alone, with no terminator or added newline.
void FolderFiles::WriteAtomic(std::string_view name, std::string_view text) const
{
    WriteAtomic(name, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// False means there was nothing to remove. A link is removed itself and its target stays; a
// directory is an error.
bool FolderFiles::Remove(std::string_view name) const
{
    CheckName(name, path);
    if (::unlinkat(fd, std::string(name).c_str(), 0) == 0) {
        return true;
    }
    if (errno == ENOENT) {
        return false;
    }
    Fail(errno, "cannot remove", PathOf(name));
}

void FolderFiles::RenameNoReplace(std::string_view from, std::string_view to) const
{
    CheckName(from, path);
    CheckName(to, path);
    // The check for an existing target and the rename are one step in the kernel, so another
    // process cannot slip a file in between. A taken target throws with EEXIST.
    if (::renameat2(fd, std::string(from).c_str(), fd, std::string(to).c_str(), RENAME_NOREPLACE) != 0) {
        Fail(errno, "cannot rename '" + std::string(from) + "' to", PathOf(to));
    }
}

std::vector<std::string> FolderFiles::Names() const
{
    // A fresh open, not a dup, because a dup would share its read position with fd and a second
    // listing could start at the end.
    const int copy = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (copy < 0) {
        Fail(errno, "cannot list", path);
    }
    // On success dir owns the descriptor and closedir closes it; on failure it must be closed by
    // hand.
    DIR* dir = ::fdopendir(copy);
    if (!dir) {
        const int error = errno;
        ::close(copy);
        Fail(error, "cannot list", path);
    }
    // Names come in whatever order the file system gives, with subfolders and leftover temporaries
    // among them.
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            names.emplace_back(name);
        }
    }
    ::closedir(dir);
    return names;
}

// Writes and flushes real bytes, since creating an empty file can succeed on a disk that has no
// room for data. The test file is deleted before an error is thrown.
void FolderFiles::ProbeWritable() const
{
    std::string tempName;
    OwnedFd file(CreateTemporary(".write-test", tempName));
    const std::uint8_t probe[] = {'o', 'k'};
    int error = 0;
    WriteFully(file.Get(), probe, error);
    if (error == 0 && ::fsync(file.Get()) != 0) {
        error = errno;
    }
    // The close comes first in the condition so that it runs even after an earlier error, while
    // the first error is the one kept.
    if (::close(file.Release()) != 0 && error == 0) {
        error = errno;
    }
    ::unlinkat(fd, tempName.c_str(), 0);
    if (error != 0) {
        Fail(error, "cannot write a file in", path);
    }
}

// Compares device and inode together, since inode numbers repeat across file systems. stat follows
// links as Open does, so a linked folder still matches; a path that is gone gives false.
bool FolderFiles::StillAtItsPath() const
{
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino;
}

// Does not wait: false means that another holder has the lock. flock belongs to the open
// descriptor, so a second FolderFiles on the same folder is refused even within one process.
bool FolderFiles::TryLockInstance()
{
    if (instanceLock >= 0) {
        return true;
    }
    // The lock sits on the folder itself, so it needs no file that a link could stand in for.
    OwnedFd lock(::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (lock.Get() < 0) {
        Fail(errno, "cannot open the folder", path);
    }
    int result = 0;
    do {
        result = ::flock(lock.Get(), LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        if (errno == EWOULDBLOCK) {
            return false;
        }
        Fail(errno, "cannot lock the folder", path);
    }
    // Kept open as a member, because the lock ends when its descriptor is closed.
    instanceLock = lock.Release();
    return true;
}

int FolderFiles::RemoveStaleTemporaries(std::string_view name, std::chrono::seconds minimumAge) const
{
    // The same prefix that CreateTemporary uses; if the two differed, leftovers would not be
    // found.
    const std::string prefix = TemporaryPrefix(name);
    const auto now = std::chrono::system_clock::now();
    int removed = 0;
    for (const std::string& entry : Names()) {
        if (entry.rfind(prefix, 0) != 0) {
            continue;
        }
        const Kind kind = KindOf(entry);
        if (kind == Kind::Directory) {
            continue;
        }
        // With a minimum of 600 seconds, a file written 599 seconds ago stays and one written 600
        // seconds ago goes. Zero skips the age test, and a time in the future gives a negative
        // age, so that file stays.
        if (minimumAge.count() > 0) {
            struct stat info {};
            if (::fstatat(fd, entry.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
                continue;
            }
            const auto written =
                std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
                    std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec)));
            if (now - written < minimumAge) {
                continue;
            }
        }
        // An entry that another process has already removed fails here and is not counted.
        if (::unlinkat(fd, entry.c_str(), 0) == 0) {
            ++removed;
        }
    }
    return removed;
}

} // namespace Engine::Platform
