/*
 * Opens a uniquely named temporary beside the target, writes in a loop until every byte is taken,
 * then calls fsync, close and rename in that order, and last syncs the folder. Failures up to the
 * rename unlink the temporary and end in Fail, which throws. Descriptor owns each open file, so an
 * early exit still closes it.
 */
#include "engine/serialization/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <string>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine::Serialization {

namespace {
// Shared by all threads of the process; together with the process id it keeps concurrent writers
// of one target apart, as in save.dat.tmp-812-0 and save.dat.tmp-812-1.
std::atomic<std::uint64_t> tempCounter{0};

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error)
{
    throw std::system_error(error, std::generic_category(), what + " '" + path.string() + "'");
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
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
} // namespace

void AtomicFile::Write(const std::filesystem::path& target, std::span<const std::uint8_t> bytes)
{
    std::filesystem::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    std::filesystem::path temp = target;
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(tempCounter.fetch_add(1));

    Descriptor file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (file.Get() < 0)
        Fail("cannot create", temp, errno);
    // Release empties the Descriptor before Fail throws, so its destructor does not close the same
    // number twice. The error arrives by value, out of reach of close and unlink, which may change
    // errno.
    auto discard = [&](const std::string& what, int error) {
        ::close(file.Release());
        ::unlink(temp.c_str());
        Fail(what, temp, error);
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A write may take only part: if 4 of 10 bytes go out, the next pass offers the other 6.
        const ssize_t n = ::write(file.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            discard("cannot write", errno);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(file.Get()) != 0)
        discard("cannot flush", errno);
    // Closed by hand because the destructor would drop the error.
    if (::close(file.Release()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        Fail("cannot close", temp, error);
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        Fail("cannot rename over", target, error);
    }
    // The target is already replaced here, so a folder that cannot be opened or synced is not
    // reported.
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() >= 0)
        ::fsync(dir.Get());
}

void AtomicFile::Write(const std::filesystem::path& target, std::string_view text)
{
    Write(target, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

} // namespace Engine::Serialization
