/*
 * Checks a keyed on-disk cache by writing real entries, damaging or racing them, and reading them
 * back. An entry is one file named after its slot, with a header, a payload that comes back whole,
 * and optionally a body that is fetched in ranges through a reader. Some tests patch raw bytes at
 * fixed header offsets, so a change to the header's layout has to be repeated here. The cache's
 * folder is static state shared by the tests, and two of them point it elsewhere.
 */
#include "engine/platform/ContentCache.h"
#include "support/CacheFolderTest.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <atomic>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using Engine::Platform::ContentCache;
namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t KEY = 0x1234;
// The slot name doubles as the entry's file name, which lets the helpers below reach the file
// directly as dir / SLOT.
const std::string SLOT = ContentCache::SlotName("test", "one entry");

class ContentCacheTest : public TestSupport::CacheFolderTest {
protected:
    ContentCacheTest() : CacheFolderTest("fh-content-cache-") {}

    // Repeatable filler: byte i is seed + i * 31 modulo 256, so Bytes(3, 7) gives 7, 38, 69. Two
    // different seeds differ at every index, so a comparison notices even one foreign byte.
    static std::vector<std::uint8_t> Bytes(std::size_t n, std::uint8_t seed)
    {
        std::vector<std::uint8_t> out(n);
        for (std::size_t i = 0; i < n; ++i) {
            out[i] = static_cast<std::uint8_t>(seed + i * 31);
        }
        return out;
    }
    std::vector<char> FileBytes() const
    {
        std::ifstream in(dir / SLOT, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Replaces the entry without going through the cache. The temporary stream dies at the end of
    // the statement, so the bytes are flushed and the file closed before the next Read.
    void WriteFile(const std::vector<char>& bytes) const
    {
        std::ofstream(dir / SLOT, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
};

TEST_F(ContentCacheTest, WhatIsWrittenReadsBackUnderItsKeyOnly)
{
    EXPECT_FALSE(ContentCache::Read(SLOT, KEY, 1 << 20)) << "nothing written yet";
    const auto payload = Bytes(1000, 7);
    ASSERT_TRUE(ContentCache::Write(SLOT, KEY, payload));
    EXPECT_EQ(ContentCache::Folder(), dir);

    const auto entry = ContentCache::Read(SLOT, KEY, 1 << 20);
    ASSERT_TRUE(entry);
    // The four-iterator form of std::equal compares lengths too, so a shortened payload cannot
    // pass as a matching prefix.
    EXPECT_TRUE(std::equal(entry->Payload().begin(), entry->Payload().end(), payload.begin(), payload.end()));
    EXPECT_FALSE(ContentCache::Read(SLOT, KEY + 1, 1 << 20)) << "another source's key";
    // The payload has 1000 bytes, so 999 is the largest limit that must still refuse it.
    EXPECT_FALSE(ContentCache::Read(SLOT, KEY, 999)) << "larger than the caller allows";
    // Nothing but the entry is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(ContentCacheTest, ABodyIsReadInPartsEachCheckedAgainstItsChecksum)
{
    const auto index = Bytes(16, 1);
    const auto a = Bytes(300, 2);
    const auto b = Bytes(500, 3);
    // The parts are stored back to back: a fills body bytes 0 to 299 and b fills 300 to 799. The
    // spans only point into the vectors and own nothing.
    const std::span<const std::uint8_t> body[] = {a, b};
    ASSERT_TRUE(ContentCache::Write(SLOT, KEY, index, body));

    const auto reader = ContentCache::Open(SLOT, KEY, 1024, 1 << 20);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->BodySize(), 800u);
    EXPECT_TRUE(std::equal(reader->Payload().begin(), reader->Payload().end(), index.begin(), index.end()));
    std::vector<std::uint8_t> out(500);
    // The size of out sets how much is read: 500 bytes from offset 300, which is exactly b.
    ASSERT_TRUE(reader->ReadBody(300, out, ContentCache::Checksum(b)));
    EXPECT_EQ(out, b);
    EXPECT_FALSE(reader->ReadBody(300, out, ContentCache::Checksum(a))) << "bytes that are not what was kept";
    // 301 + 500 = 801, one byte past the 800 that are stored.
    EXPECT_FALSE(reader->ReadBody(301, out, ContentCache::Checksum(b))) << "a range past the body's end";
    EXPECT_FALSE(ContentCache::Open(SLOT, KEY, 1024, 799)) << "a body larger than the caller allows";
    // A plain read does not take an entry with a body it would ignore.
    EXPECT_FALSE(ContentCache::Read(SLOT, KEY, 1 << 20));
}

// Every way a file can be damaged reads as a miss, never as a payload.
TEST_F(ContentCacheTest, ADamagedEntryIsAMiss)
{
    struct Damage {
        const char* what;
        std::function<void(std::vector<char>&)> apply;
    };
    const std::size_t header = ContentCache::HEADER_BYTES;
    const Damage damages[] = {
        {"empty", [](std::vector<char>& f) { f.clear(); }},
        {"torn in the header", [&](std::vector<char>& f) { f.resize(header - 1); }},
        {"torn in the payload", [](std::vector<char>& f) { f.resize(f.size() - 1); }},
        {"a byte more", [](std::vector<char>& f) { f.push_back('x'); }},
        {"a flipped payload bit", [&](std::vector<char>& f) { f[header + 100] ^= 0x10; }},
        {"a flipped magic bit", [](std::vector<char>& f) { f[2] ^= 0x01; }},
        {"a flipped key bit", [](std::vector<char>& f) { f[16] ^= 0x01; }},
        // A length claiming far more than is there, with the header's own checksum made right again:
        // only the size checks stand in the way.
        {"an oversized length",
         [](std::vector<char>& f) {
             // This is 2^64 - 11. A check that added the header size to it would wrap round to
             // HEADER_BYTES - 11 and find the length plausible.
             const std::uint64_t huge = ~std::uint64_t{0} - 10;
             std::memcpy(f.data() + 24, &huge, 8);
             // The checksum has to be taken after the length is patched. Otherwise the entry would
             // fail on its checksum and the size checks would go untested.
             const std::uint64_t sum = ContentCache::HeaderChecksum(reinterpret_cast<const std::uint8_t*>(f.data()));
             std::memcpy(f.data() + 48, &sum, 8);
         }},
        {"a length a byte short, resealed",
         [](std::vector<char>& f) {
             std::uint64_t size = 0;
             std::memcpy(&size, f.data() + 24, 8);
             // 1000 becomes 999 while the file keeps all its bytes, so the file is now one byte
             // longer than its header says.
             --size;
             std::memcpy(f.data() + 24, &size, 8);
             const std::uint64_t sum = ContentCache::HeaderChecksum(reinterpret_cast<const std::uint8_t*>(f.data()));
             std::memcpy(f.data() + 48, &sum, 8);
         }},
        {"zeros, as a power cut leaves a file", [](std::vector<char>& f) { std::fill(f.begin(), f.end(), 0); }},
    };
    const auto payload = Bytes(1000, 9);
    for (const Damage& damage : damages) {
        // A fresh write undoes the previous damage, so each case starts from a good entry.
        ASSERT_TRUE(ContentCache::Write(SLOT, KEY, payload));
        std::vector<char> file = FileBytes();
        damage.apply(file);
        WriteFile(file);
        EXPECT_FALSE(ContentCache::Read(SLOT, KEY, 1 << 20)) << damage.what;
        // The entry has no body, so a body limit of 0 suits it and cannot be what causes the miss.
        EXPECT_FALSE(ContentCache::Open(SLOT, KEY, 1 << 20, 0)) << damage.what;
    }
}

TEST_F(ContentCacheTest, AWriteClearsTemporariesThatAKilledWriterLeftButNotAYoungOne)
{
    ASSERT_TRUE(ContentCache::Write(SLOT, KEY, Bytes(10, 1)));
    const fs::path old = dir / (SLOT + ".tmp-0123456789abcdef");
    const fs::path young = dir / (SLOT + ".tmp-fedcba9876543210");
    std::ofstream(old) << "half an entry";
    std::ofstream(young) << "being written";
    // The first element is the access time, left alone by UTIME_OMIT; the second puts the
    // modification time an hour back. It is applied to old alone, so age is what tells the two
    // temporaries apart.
    const timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, old.c_str(), times, 0), 0);

    // Cleaning up is a side effect of writing the slot, so this second Write is what triggers it.
    ASSERT_TRUE(ContentCache::Write(SLOT, KEY, Bytes(10, 2)));
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(young));
}

TEST_F(ContentCacheTest, AFolderThatCannotBeMadeTurnsCachingOff)
{
    fs::create_directories(dir);
    std::ofstream(dir / "file") << "not a folder";
    // The parent of this path is a regular file, so making the folder fails even for root, which
    // missing write permission would not guarantee.
    ContentCache::SetFolder(dir / "file" / "cache");
    EXPECT_FALSE(ContentCache::Write(SLOT, KEY, Bytes(10, 1)));
    EXPECT_FALSE(ContentCache::Read(SLOT, KEY, 100));
    EXPECT_TRUE(ContentCache::Folder().empty());
}

TEST_F(ContentCacheTest, TheFolderFollowsTheEnvironment)
{
    const char* saved = std::getenv("XDG_CACHE_HOME");
    // Copied because a later setenv may invalidate the pointer from getenv. After that, saved
    // serves only to tell whether the variable was set.
    const std::string restore = saved ? saved : "";
    ::setenv("XDG_CACHE_HOME", dir.c_str(), 1);
    ContentCache::ResetFolder();
    EXPECT_EQ(ContentCache::Folder(), dir / "fernhollow");
    // A relative path is not a base folder.
    ::setenv("XDG_CACHE_HOME", "relative/cache", 1);
    ContentCache::ResetFolder();
    EXPECT_NE(ContentCache::Folder(), fs::path("relative/cache/fernhollow"));
    // Unset and empty are different states, so a variable that was missing is removed again
    // instead of being set to an empty string.
    if (saved) {
        ::setenv("XDG_CACHE_HOME", restore.c_str(), 1);
    } else {
        ::unsetenv("XDG_CACHE_HOME");
    }
}

// Copies of the game starting together write the same slots: a reader sees a whole entry, the
// old one or the new, never a mix.
TEST_F(ContentCacheTest, WritersInOtherProcessesNeverShowAHalfWrittenEntry)
{
    const auto first = Bytes(1 << 20, 1);
    const auto second = Bytes(1 << 20, 2);
    ASSERT_TRUE(ContentCache::Write(SLOT, KEY, first));
    std::vector<pid_t> writers;
    for (int w = 0; w < 2; ++w) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child leaves through _exit, which skips destructors and exit handlers, so it never
        // runs the fixture's cleanup on the folder the parent is still using.
        if (pid == 0) {
            for (int i = 0; i < 40; ++i) {
                // Both writers alternate, but w shifts the phase: writer 0 begins with first,
                // writer 1 with second.
                ContentCache::Write(SLOT, KEY, (i + w) % 2 ? second : first);
            }
            ::_exit(0);
        }
        writers.push_back(pid);
    }
    int whole = 0;
    int reads = 0;
    for (bool running = true; running;) {
        const auto entry = ContentCache::Read(SLOT, KEY, 2 << 20);
        ++reads;
        if (entry) {
            const auto p = entry->Payload();
            // The two payloads differ at every index, so a mixture of them would match neither.
            EXPECT_TRUE(std::equal(p.begin(), p.end(), first.begin(), first.end()) ||
                        std::equal(p.begin(), p.end(), second.begin(), second.end()));
            ++whole;
        }
        // With WNOHANG, waitpid gives 0 while a child runs, its pid once when it is collected, and
        // -1 on later polls. Any result but 0 therefore counts as finished.
        running = false;
        for (pid_t pid : writers) {
            running = running || ::waitpid(pid, nullptr, WNOHANG) == 0;
        }
    }
    // An entry was there before the first fork, so even a single miss means that replacing it left
    // a moment without a whole file.
    EXPECT_EQ(whole, reads) << "every read found a whole entry";
    for (pid_t pid : writers) {
        ::waitpid(pid, nullptr, 0);
    }
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

} // namespace
