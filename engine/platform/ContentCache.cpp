/*
 * Stores built content as checked files and hands it back when the key, sizes and checksums agree.
 * Write lays down a header, the payload and an optional body as one atomic file; Read loads a
 * whole entry that has no body, while Open checks header and payload and keeps the descriptor so
 * that ReadBody can fetch parts later. They get the folder from Files, which opens it on first use
 * and keeps it in one mutex-guarded state; SetFolder and ResetFolder make the next use open it
 * afresh. A failed file read or write becomes a miss or false, with a single warning.
 */
#include "engine/platform/ContentCache.h"

#include "engine/core/Log.h"
#include "engine/platform/ContentBuildId.h"
#include "engine/platform/FolderFiles.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace Engine::Platform {

namespace {

// The primes and steps are those of XXH64. Changing any of them changes slot names, checksums and
// keys alike, so existing entries would no longer be found or accepted.
constexpr std::uint64_t P1 = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t P2 = 0xC2B2AE3D27D4EB4Full;
constexpr std::uint64_t P3 = 0x165667B19E3779F9ull;
constexpr std::uint64_t P4 = 0x85EBCA77C2B2AE63ull;
constexpr std::uint64_t P5 = 0x27D4EB2F165667C5ull;

// Ten minutes: short enough to clear up after a killed process, long enough not to delete a
// temporary that another running copy is still filling.
constexpr std::chrono::seconds STALE_TEMPORARY_AGE{600};

constexpr char MAGIC[8] = {'F', 'H', 'C', 'A', 'C', 'H', 'E', '\x1a'};

// Needs r from 1 to 63; with 0 the right shift would be by 64, which is undefined. Callers pass 1
// to 31.
std::uint64_t Rotl(std::uint64_t v, int r) { return (v << r) | (v >> (64 - r)); }

std::uint64_t Round(std::uint64_t acc, std::uint64_t input)
{
    acc += input * P2;
    return Rotl(acc, 31) * P1;
}

std::uint64_t Merge(std::uint64_t acc, std::uint64_t lane)
{
    acc ^= Round(0, lane);
    return acc * P1 + P4;
}

// memcpy because p may sit at any alignment, as after a partly consumed tail. The byte order is
// the machine's own, and Store64 matches it, so entries are not portable between byte orders.
std::uint64_t Load64(const std::uint8_t* p)
{
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

std::uint32_t Load32(const std::uint8_t* p)
{
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void Store64(std::uint8_t* p, std::uint64_t v) { std::memcpy(p, &v, sizeof v); }
void Store32(std::uint8_t* p, std::uint32_t v) { std::memcpy(p, &v, sizeof v); }

// The mutex guards all the other fields. Functions ending in Locked expect the caller to hold it
// already.
struct State {
    std::mutex mutex;
    std::optional<std::filesystem::path> chosen; // set by SetFolder
    std::shared_ptr<FolderFiles> files;
    bool opened = false; // tried to open the folder in use
    bool warnedRead = false;
    bool warnedWrite = false;
};

State& Shared()
{
    static State state;
    return state;
}

std::filesystem::path EnvironmentFolder()
{
    // The base directory spec: a relative XDG_CACHE_HOME is to be ignored.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "fernhollow";
    }
    // HOME must be absolute too. With neither variable usable the empty path comes back, which
    // OpenLocked takes as caching turned off.
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
        return std::filesystem::path(home) / ".cache" / "fernhollow";
    }
    return {};
}

std::filesystem::path FolderLocked(State& s) { return s.chosen ? *s.chosen : EnvironmentFolder(); }

std::shared_ptr<FolderFiles> OpenLocked(State& s)
{
    if (!s.opened) {
        // Set before the attempt, so a folder that cannot be opened is tried and warned about
        // once, not at each read. SetFolder and ResetFolder clear it to allow another try.
        s.opened = true;
        const std::filesystem::path folder = FolderLocked(s);
        if (!folder.empty()) {
            try {
                s.files = FolderFiles::Open(folder, true);
            } catch (const std::exception& e) {
                Core::Log::Warning(std::string("No content cache, content is rebuilt at each start: ") + e.what());
            }
        }
    }
    return s.files;
}

// Hands out a shared pointer and drops the lock, so slow file work runs outside the mutex. If
// SetFolder swaps the folder meanwhile, the caller's copy keeps the old one open until it is done.
std::shared_ptr<FolderFiles> Files()
{
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    return OpenLocked(s);
}

// Takes the mutex itself, so it must not be called with the lock held: std::mutex is not recursive
// and the call would hang. The member pointer picks which warning is used up.
void WarnOnce(bool State::*flag, const std::string& message)
{
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    if (!(s.*flag)) {
        s.*flag = true;
        Core::Log::Warning(message);
    }
}

} // namespace

ContentCache::Hasher::Hasher(std::uint64_t seed_) : lanes{seed_ + P1 + P2, seed_ + P2, seed_, seed_ - P1}, seed(seed_)
{}

// Feeds the lanes in 32-byte blocks and keeps the remainder in tail, so the result does not depend
// on how the bytes are split between calls. Adding 10 and then 30 bytes stores 10, tops them up
// with 22 to make a block, and leaves 8 in tail, with total at 40.
ContentCache::Hasher& ContentCache::Hasher::Add(std::span<const std::uint8_t> bytes)
{
    const std::uint8_t* p = bytes.data();
    std::size_t n = bytes.size();
    total += n;
    if (tailSize > 0) {
        const std::size_t take = std::min(n, sizeof tail - tailSize);
        std::memcpy(tail + tailSize, p, take);
        tailSize += take;
        p += take;
        n -= take;
        // The input ran out before the block was full; the lanes must not move until all 32 bytes
        // are there.
        if (tailSize < sizeof tail) {
            return *this;
        }
        for (int i = 0; i < 4; ++i) {
            lanes[i] = Round(lanes[i], Load64(tail + 8 * i));
        }
        tailSize = 0;
    }
    for (; n >= 32; p += 32, n -= 32) {
        lanes[0] = Round(lanes[0], Load64(p));
        lanes[1] = Round(lanes[1], Load64(p + 8));
        lanes[2] = Round(lanes[2], Load64(p + 16));
        lanes[3] = Round(lanes[3], Load64(p + 24));
    }
    if (n > 0) {
        std::memcpy(tail, p, n);
        tailSize = n;
    }
    return *this;
}

ContentCache::Hasher& ContentCache::Hasher::Add(std::string_view text)
{
    // The length first, so ("ab", "c") and ("a", "bc") differ.
    Add(static_cast<std::uint64_t>(text.size()));
    return Add(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

ContentCache::Hasher& ContentCache::Hasher::Add(std::uint64_t value)
{
    std::uint8_t bytes[8];
    Store64(bytes, value);
    return Add(std::span<const std::uint8_t>(bytes, 8));
}

// Works on copies and changes nothing, so more bytes can be added after asking for a value.
std::uint64_t ContentCache::Hasher::Value() const
{
    std::uint64_t h;
    // Below 32 bytes no block has reached the lanes, so they hold just the seed mix and are left
    // out.
    if (total >= 32) {
        h = Rotl(lanes[0], 1) + Rotl(lanes[1], 7) + Rotl(lanes[2], 12) + Rotl(lanes[3], 18);
        for (std::uint64_t lane : lanes) {
            h = Merge(h, lane);
        }
    } else {
        h = seed + P5;
    }
    h += total;
    const std::uint8_t* p = tail;
    std::size_t n = tailSize;
    // The tail goes in by eights, then one four, then single bytes: 15 bytes make one step of 8,
    // one of 4 and three of 1.
    for (; n >= 8; p += 8, n -= 8) {
        h ^= Round(0, Load64(p));
        h = Rotl(h, 27) * P1 + P4;
    }
    if (n >= 4) {
        h ^= static_cast<std::uint64_t>(Load32(p)) * P1;
        h = Rotl(h, 23) * P2 + P3;
        p += 4;
        n -= 4;
    }
    for (; n > 0; ++p, --n) {
        h ^= *p * P5;
        h = Rotl(h, 11) * P1;
    }
    // Final mixing: folds high bits into low ones so that a change in the last bytes reaches the
    // whole value.
    h ^= h >> 33;
    h *= P2;
    h ^= h >> 29;
    h *= P3;
    h ^= h >> 32;
    return h;
}

std::uint64_t ContentCache::Hasher::Of(std::span<const std::uint8_t> bytes, std::uint64_t seed)
{
    return Hasher(seed).Add(bytes).Value();
}

// Asking for the folder opens it, and creates it if needed, when nothing has used the cache yet.
std::filesystem::path ContentCache::Folder()
{
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    return OpenLocked(s) ? s.files->Path() : std::filesystem::path();
}

void ContentCache::SetFolder(std::filesystem::path folder)
{
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    // An empty path still counts as chosen, so FolderLocked returns it and does not fall back to
    // the environment. That is how caching is turned off.
    s.chosen = std::move(folder);
    s.files.reset();
    s.opened = false;
    s.warnedRead = s.warnedWrite = false;
}

void ContentCache::ResetFolder()
{
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    s.chosen.reset();
    s.files.reset();
    s.opened = false;
    s.warnedRead = s.warnedWrite = false;
}

// The format version is the seed, so raising it changes the id even when the build string stays
// the same.
std::uint64_t ContentCache::BuildId() { return Hasher(FORMAT_VERSION).Add(FERNHOLLOW_CONTENT_BUILD_ID).Value(); }

std::string ContentCache::SlotName(std::string_view kind, std::string_view identity)
{
    // Sixteen hex digits and the terminator. Hashing lets the identity hold characters a file name
    // cannot, but kind goes in as it is and must not contain a slash.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(Hasher().Add(identity).Value()));
    return std::string(kind) + "-" + hex + ".bin";
}

namespace {

struct Sizes {
    std::uint64_t payload = 0;
    std::uint64_t body = 0;
};

// The header of an entry of `fileSize` bytes, when it is ours, built from `key` and within bounds.
std::optional<Sizes> CheckHeader(const std::uint8_t* h, std::uint64_t fileSize, std::uint64_t key,
                                 std::uint64_t maxPayload, std::uint64_t maxBody)
{
    // The header checksum is compared before the size fields are read below, so damaged sizes are
    // not acted on. A different key gives the same quiet miss as a damaged header.
    if (fileSize < ContentCache::HEADER_BYTES || std::memcmp(h, MAGIC, sizeof MAGIC) != 0 ||
        Load32(h + 8) != ContentCache::FORMAT_VERSION || Load32(h + 12) != ContentCache::HEADER_BYTES ||
        Load64(h + 48) != ContentCache::HeaderChecksum(h) || Load64(h + 16) != key) {
        return std::nullopt;
    }
    const Sizes sizes{Load64(h + 24), Load64(h + 40)};
    // Each size is held to its limit before the two are added, so a huge value cannot wrap round
    // to a matching total while the limits themselves add up without overflow. A 156-byte file
    // must claim exactly 100 bytes of payload and body together.
    if (sizes.payload > maxPayload || sizes.body > maxBody ||
        sizes.payload + sizes.body != fileSize - ContentCache::HEADER_BYTES) {
        return std::nullopt;
    }
    return sizes;
}

// pread leaves the file position alone, so threads can share one Reader's descriptor. Short reads
// are continued; reaching the end of the file before size bytes have arrived is a failure.
bool ReadAt(int fd, std::uint64_t offset, std::uint8_t* out, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::pread(fd, out, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        out += n;
        offset += static_cast<std::uint64_t>(n);
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

std::uint64_t ContentCache::Checksum(std::span<const std::uint8_t> bytes) { return Hasher::Of(bytes, P5); }

// Covers bytes 0 to 47, which is everything before the checksum's own place at 48. Its seed
// differs from the payload's, so equal bytes give different sums in the two roles.
std::uint64_t ContentCache::HeaderChecksum(const std::uint8_t* header) { return Hasher::Of({header, 48}, P3); }

std::optional<ContentCache::Entry> ContentCache::Read(std::string_view slot, std::uint64_t key, std::size_t maxBytes)
{
    const std::shared_ptr<FolderFiles> files = Files();
    // An absent slot is the normal first run, so it is a miss without a warning.
    if (!files || files->KindOf(slot) == FolderFiles::Kind::Missing) {
        return std::nullopt;
    }
    Entry entry;
    try {
        entry.bytes = files->ReadAll(slot, HEADER_BYTES + maxBytes);
    } catch (const std::exception& e) {
        WarnOnce(&State::warnedRead, std::string("Content cache entry not used: ") + e.what());
        return std::nullopt;
    }
    const std::vector<std::uint8_t>& b = entry.bytes;
    // CheckHeader reads all 56 header bytes, so the length is tested first. The body limit of 0
    // makes an entry that has a body a miss here; those go through Open.
    const std::optional<Sizes> sizes =
        b.size() >= HEADER_BYTES ? CheckHeader(b.data(), b.size(), key, maxBytes, 0) : std::nullopt;
    if (!sizes) {
        return std::nullopt;
    }
    // Must be set before Payload is called. The payload stays where it was read, behind the
    // header, which saves a copy.
    entry.offset = HEADER_BYTES;
    if (Checksum(entry.Payload()) != Load64(b.data() + 32)) {
        return std::nullopt;
    }
    return entry;
}

ContentCache::Reader::~Reader()
{
    if (fd >= 0) {
        ::close(fd);
    }
}

bool ContentCache::Reader::ReadBody(std::uint64_t offset, std::span<std::uint8_t> out, std::uint64_t checksum) const
{
    // Written as a subtraction so that offset plus size cannot wrap. With a body of 100 and an
    // offset of 90, a request for 20 fails because 20 is more than the 10 left. On a checksum
    // mismatch, out has already been overwritten.
    if (offset > bodySize || out.size() > bodySize - offset) {
        return false;
    }
    // The descriptor keeps the file that was checked, whatever has been renamed over its name since.
    return ReadAt(fd, HEADER_BYTES + payload.size() + offset, out.data(), out.size()) && Checksum(out) == checksum;
}

std::shared_ptr<const ContentCache::Reader> ContentCache::Open(std::string_view slot, std::uint64_t key,
                                                               std::size_t maxBytes, std::uint64_t maxBodyBytes)
{
    const std::shared_ptr<FolderFiles> files = Files();
    if (!files || files->KindOf(slot) == FolderFiles::Kind::Missing) {
        return nullptr;
    }
    std::shared_ptr<Reader> reader(new Reader());
    try {
        // From here the Reader owns the descriptor, so each early return below closes it through
        // the destructor.
        reader->fd = files->OpenRegular(slot, false);
    } catch (const std::exception& e) {
        WarnOnce(&State::warnedRead, std::string("Content cache entry not used: ") + e.what());
        return nullptr;
    }
    struct stat info {};
    std::uint8_t header[HEADER_BYTES];
    if (::fstat(reader->fd, &info) != 0 || !ReadAt(reader->fd, 0, header, HEADER_BYTES)) {
        return nullptr;
    }
    const std::optional<Sizes> sizes =
        CheckHeader(header, static_cast<std::uint64_t>(info.st_size), key, maxBytes, maxBodyBytes);
    if (!sizes) {
        return nullptr;
    }
    // The size has passed CheckHeader, so a damaged file cannot ask for more memory than maxBytes.
    reader->payload.resize(static_cast<std::size_t>(sizes->payload));
    if (!ReadAt(reader->fd, HEADER_BYTES, reader->payload.data(), reader->payload.size()) ||
        Checksum(reader->payload) != Load64(header + 32)) {
        return nullptr;
    }
    reader->bodySize = sizes->body;
    return reader;
}

bool ContentCache::Write(std::string_view slot, std::uint64_t key, std::span<const std::uint8_t> payload,
                         std::span<const std::span<const std::uint8_t>> body)
{
    const std::shared_ptr<FolderFiles> files = Files();
    if (!files) {
        return false;
    }
    std::uint64_t bodySize = 0;
    for (const auto& part : body) {
        bodySize += part.size();
    }
    std::uint8_t header[HEADER_BYTES];
    std::memcpy(header, MAGIC, sizeof MAGIC);
    Store32(header + 8, FORMAT_VERSION);
    Store32(header + 12, HEADER_BYTES);
    Store64(header + 16, key);
    Store64(header + 24, payload.size());
    Store64(header + 32, Checksum(payload));
    Store64(header + 40, bodySize);
    // Filled in last, because it covers the 48 bytes written above. The offsets here must stay in
    // step with CheckHeader, Read and Open.
    Store64(header + 48, HeaderChecksum(header));
    // The parts only point at the header and the caller's buffers, so nothing is copied; all of
    // them must stay alive until WriteAtomic returns.
    std::vector<std::span<const std::uint8_t>> parts;
    parts.reserve(2 + body.size());
    parts.emplace_back(header, HEADER_BYTES);
    parts.push_back(payload);
    parts.insert(parts.end(), body.begin(), body.end());
    try {
        // A copy of the game killed while writing leaves its temporary file behind; one that has
        // not grown for a while is no one's.
        files->RemoveStaleTemporaries(slot, STALE_TEMPORARY_AGE);
        // Not flushed to disk: an entry lost or torn by a power cut fails its checks and is rebuilt.
        files->WriteAtomic(slot, parts, false);
    } catch (const std::exception& e) {
        WarnOnce(&State::warnedWrite,
                 std::string("Content cache not written, content is rebuilt at each start: ") + e.what());
        return false;
    }
    return true;
}

void ContentCache::Remove(std::string_view slot)
{
    if (const std::shared_ptr<FolderFiles> files = Files()) {
        try {
            files->Remove(slot);
        } catch (const std::exception& e) {
            // Shares its flag with Write, so after a failed write has been reported a failed
            // removal stays silent.
            WarnOnce(&State::warnedWrite, std::string("Content cache entry not removed: ") + e.what());
        }
    }
}

} // namespace Engine::Platform
