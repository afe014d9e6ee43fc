#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Platform {

// Built content (rasterised sprites, synthesised clips) kept between runs in the per-user cache
// folder: $XDG_CACHE_HOME/fernhollow, else ~/.cache/fernhollow.
//
// An entry sits in a slot (a file named after what it holds) and carries the key of the sources
// it was built from; a read with another key is a miss, so a changed source or another build of
// the game rebuilds the entry. The file is anyone's to damage: the header, the sizes and a
// checksum of the payload are checked, and any fault reads as a miss. Writes go to a temporary
// file renamed over the slot, so a copy of the game starting beside this one reads either the
// old entry or the new, never half of one. A cache that cannot be used only costs time.
class ContentCache {
public:
    // 64-bit hash of bytes, fast enough to check a payload of tens of megabytes at each start.
    class Hasher {
    public:
        explicit Hasher(std::uint64_t seed = 0);
        Hasher& Add(std::span<const std::uint8_t> bytes);
        Hasher& Add(std::string_view text);
        Hasher& Add(std::uint64_t value);
        std::uint64_t Value() const;
        static std::uint64_t Of(std::span<const std::uint8_t> bytes, std::uint64_t seed = 0);

    private:
        std::uint64_t lanes[4];
        std::uint64_t total = 0;
        std::uint8_t tail[32] = {};
        std::size_t tailSize = 0;
        std::uint64_t seed;
    };

    struct Entry {
        std::vector<std::uint8_t> bytes;
        std::size_t offset = 0;
        std::span<const std::uint8_t> Payload() const { return std::span(bytes).subspan(offset); }
    };

    // The folder in use; empty when caching is off.
    static std::filesystem::path Folder();
    // Tests point the cache somewhere of their own; an empty path turns caching off.
    static void SetFolder(std::filesystem::path folder);
    // Back to the environment's folder.
    static void ResetFolder();

    // Identifies the code that makes cached content and how it was compiled: entries made by
    // other code are stale.
    static std::uint64_t BuildId();

    // An entry opened for reading parts of its body later: only the header and the payload (an
    // index of the body, say) are read and checked at open; each part of the body is checked
    // against a checksum the caller keeps (in the payload) when it is read.
    class Reader {
    public:
        ~Reader();
        Reader(const Reader&) = delete;
        Reader& operator=(const Reader&) = delete;
        std::span<const std::uint8_t> Payload() const { return payload; }
        std::uint64_t BodySize() const { return bodySize; }
        // Fills `out` from the body at `offset`; false when the range is outside the body, the read
        // fails or the bytes do not hash to `checksum` (ContentCache::Checksum).
        bool ReadBody(std::uint64_t offset, std::span<std::uint8_t> out, std::uint64_t checksum) const;

    private:
        friend class ContentCache;
        Reader() = default;
        int fd = -1;
        std::vector<std::uint8_t> payload;
        std::uint64_t bodySize = 0;
    };

    // The slot's payload when it holds an intact entry built from `key`, no larger than maxBytes.
    static std::optional<Entry> Read(std::string_view slot, std::uint64_t key, std::size_t maxBytes);
    // The same, with the body left unread; no larger than maxBodyBytes.
    static std::shared_ptr<const Reader> Open(std::string_view slot, std::uint64_t key, std::size_t maxBytes,
                                              std::uint64_t maxBodyBytes);
    // Stores the payload (and a body after it); false (and one warning) when the folder cannot take it.
    static bool Write(std::string_view slot, std::uint64_t key, std::span<const std::uint8_t> payload,
                      std::span<const std::span<const std::uint8_t>> body = {});
    // Drops the slot's entry, so the next start rebuilds it.
    static void Remove(std::string_view slot);
    // The checksum ReadBody checks.
    static std::uint64_t Checksum(std::span<const std::uint8_t> bytes);
    // The checksum closing a header, of the header's bytes before it.
    static std::uint64_t HeaderChecksum(const std::uint8_t* header);

    // A file name for a slot: `kind` followed by a hash of what it stands for.
    static std::string SlotName(std::string_view kind, std::string_view identity);

    static constexpr std::size_t HEADER_BYTES = 56;
    static constexpr std::uint32_t FORMAT_VERSION = 1;
};

} // namespace Engine::Platform
