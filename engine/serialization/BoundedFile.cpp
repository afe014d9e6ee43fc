/*
 * Reads in chunks until end of file and checks the running total before each append, so the limit
 * rests on bytes received and not on a reported size.
 */
#include "engine/serialization/BoundedFile.h"

#include <cerrno>
#include <stdexcept>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine::Serialization {

std::vector<std::uint8_t> BoundedFile::ReadAll(const std::filesystem::path& path, std::size_t maxBytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw std::system_error(errno, std::generic_category(), "cannot open '" + path.string() + "'");
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[16384];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // close may change errno, so it is saved first.
            const int error = errno;
            ::close(fd);
            throw std::system_error(error, std::generic_category(), "cannot read '" + path.string() + "'");
        }
        if (n == 0)
            break;
        // A file of exactly maxBytes passes. With a limit of 20000, a first chunk of 16384 is kept
        // and a second of 4000 makes 20384 and throws.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            throw std::length_error("'" + path.string() + "' is larger than " + std::to_string(maxBytes) + " bytes");
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    return bytes;
}

} // namespace Engine::Serialization
