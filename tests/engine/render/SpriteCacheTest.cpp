/*
 * Checks that loading a sprite folder through the content cache gives the same pixels as
 * rasterising the sources, and that stale, damaged or unusable cache data costs at most a rebuild.
 * Each test works in its own temporary folder, loads it with several SpriteLibrary objects in turn
 * and compares them with Uncached(). The number of filled pages tells the two paths apart: a
 * rasterised library has all pages filled after loading, one served from the cache has none until
 * its pixels are read. The cache folder is a process-wide setting, so the order of SetFolder calls
 * and loads matters.
 */
#include "engine/platform/ContentCache.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteLibrary.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Engine::Platform::ContentCache;
using Engine::Render::Image;
using Engine::Render::SpriteLibrary;
namespace fs = std::filesystem;

// The fill colour is searched for and replaced by a later test, so it has to stay in this text;
// std::string::replace throws when the search finds nothing.
const char* BOX =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30">)"
    R"(<rect x="2" y="2" width="36" height="26" rx="6" fill="#3050d0" stroke="#101020" stroke-width="3"/>)"
    R"(<circle cx="14" cy="12" r="4" fill="#ffffff"/></svg>)";
const char* DOT = R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">)"
                  R"(<circle cx="8" cy="8" r="7" fill="#e04020"/></svg>)";

// A sprite folder and a cache folder of the test's own.
class SpriteCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name keep runs in parallel from sharing a folder.
        root = fs::temp_directory_path() /
            ("fh-sprite-cache-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so an aborted earlier run may have left the same folder
        // behind.
        fs::remove_all(root);
        fs::create_directories(root / "sprites" / "props");
        Write("box.svg", BOX);
        Write("props/dot.svg", DOT);
        // Manifest keys are paths relative to the sprite folder without the extension, so
        // "props/dot" means props/dot.svg.
        Write("sprites.json", R"({"pixelsPerUnit": 32, "sprites": {"props/dot": {"scale": 2}}})");
        // The cache lies beside the sprite folder, not in it, so its entries are not among the
        // sources.
        ContentCache::SetFolder(root / "cache");
    }
    void TearDown() override
    {
        // Done first so that the process-wide setting does not keep pointing at a deleted folder.
        ContentCache::ResetFolder();
        fs::remove_all(root);
    }

    void Write(const std::string& name, const std::string& text) const
    {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the next load.
        std::ofstream(root / "sprites" / name, std::ios::trunc) << text;
    }
    std::string Folder() const { return (root / "sprites").string(); }
    // Returns whichever entry is listed first, so it is meaningful while the cache holds a single
    // one. An empty folder gives an empty path; a folder that does not exist makes the iterator
    // throw, so a load has to come first.
    fs::path Entry() const
    {
        for (const auto& e : fs::directory_iterator(root / "cache")) {
            return e.path();
        }
        return {};
    }
    // Comparing inodes before and after a load shows whether the entry was replaced by a new file.
    // A failed stat gives 0.
    static ino_t Inode(const fs::path& file)
    {
        struct stat info {};
        return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
    }

    // Every sprite's pixels, as a sprite reads them from its page.
    static std::vector<std::vector<std::uint32_t>> Pixels(const SpriteLibrary& lib)
    {
        std::vector<std::vector<std::uint32_t>> out;
        for (const std::string& name : lib.Names()) {
            const auto& s = lib.Get(name);
            // Reading a page's image is what fills a page that came from the cache, so calling
            // Pixels() changes FilledPageCount().
            const Image& page = s.atlas->PageImage(s.region.page);
            std::vector<std::uint32_t> pixels;
            for (int y = 0; y < s.region.height; ++y) {
                for (int x = 0; x < s.region.width; ++x) {
                    pixels.push_back(page.At(s.region.x + x, s.region.y + y));
                }
            }
            out.push_back(std::move(pixels));
        }
        return out;
    }
    // The same folder rasterised with no cache at all.
    std::vector<std::vector<std::uint32_t>> Uncached() const
    {
        // Turns the cache off for this load alone. Afterwards it is set to root/cache whatever it
        // was before, so a test using another folder must do its own load first.
        ContentCache::SetFolder({});
        SpriteLibrary lib;
        lib.LoadFolder(Folder());
        ContentCache::SetFolder(root / "cache");
        return Pixels(lib);
    }

    fs::path root;
};

TEST_F(SpriteCacheTest, ASecondLoadTakesTheSamePixelsFromTheCacheWhenTheyAreFirstUsed)
{
    SpriteLibrary first;
    EXPECT_EQ(first.LoadFolder(Folder()), 2);
    EXPECT_EQ(first.Atlas().FilledPageCount(), first.Atlas().PageCount()) << "rasterised: filled at once";
    const fs::path entry = Entry();
    ASSERT_FALSE(entry.empty()) << "the miss wrote an entry";
    // Noted before the second load, as the later comparison needs the state the miss left behind.
    const ino_t written = Inode(entry);

    SpriteLibrary second;
    EXPECT_EQ(second.LoadFolder(Folder()), 2);
    EXPECT_EQ(Inode(entry), written) << "a hit writes nothing";
    EXPECT_EQ(second.Atlas().FilledPageCount(), 0) << "cached pixels wait for their page's first use";
    EXPECT_EQ(second.Names(), first.Names());
    for (const std::string& name : first.Names()) {
        EXPECT_EQ(second.Get(name).region.x, first.Get(name).region.x) << name;
        EXPECT_EQ(second.Get(name).region.width, first.Get(name).region.width) << name;
        EXPECT_EQ(second.Get(name).Size().x, first.Get(name).Size().x) << name;
    }
    EXPECT_EQ(Pixels(first), Uncached()) << "the entry holds what the sources give";
    // A sprite made at run time lands on a page without filling the cached ones around it.
    second.Add("made", Image(3, 3, Image::Pack(1, 2, 3, 255)));
    EXPECT_EQ(second.Atlas().FilledPageCount(), 0);
    // The first library gets the same extra sprite, otherwise the two lists would differ in
    // length.
    first.Add("made", Image(3, 3, Image::Pack(1, 2, 3, 255)));
    EXPECT_EQ(Pixels(second), Pixels(first));
    // The comparison above read every sprite, and that filled the remaining pages.
    EXPECT_EQ(second.Atlas().FilledPageCount(), second.Atlas().PageCount());
}

TEST_F(SpriteCacheTest, AChangedSourceIsRasterisedAgain)
{
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes add up, as the files are not put back between rounds. The new file repeats the
    // content of props/dot.svg, so its mere presence has to count as a change.
    const Change changes[] = {
        {"an SVG's colour",
         [&] { Write("box.svg", std::string(BOX).replace(std::string(BOX).find("#3050d0"), 7, "#30d050")); }},
        {"a manifest scale",
         [&] { Write("sprites.json", R"({"pixelsPerUnit": 32, "sprites": {"props/dot": {"scale": 3}}})"); }},
        {"a new file", [&] { Write("props/second.svg", DOT); }},
    };
    for (const Change& change : changes) {
        {
            // Caches the sources as they are before this round's change, so a stale entry is there
            // to be wrongly used.
            SpriteLibrary warm;
            warm.LoadFolder(Folder());
        }
        change.apply();
        SpriteLibrary changed;
        changed.LoadFolder(Folder());
        // A cache hit would leave the count at 0, so full pages prove that the sources were
        // rasterised.
        EXPECT_EQ(changed.Atlas().FilledPageCount(), changed.Atlas().PageCount()) << change.what << ": rebuilt";
        EXPECT_EQ(Pixels(changed), Uncached()) << change.what;
    }
}

// A damaged entry never shows: each load gives the pixels the sources give.
TEST_F(SpriteCacheTest, ADamagedEntryIsRebuiltAndNeverShown)
{
    struct Damage {
        const char* what;
        std::function<void(std::vector<char>&)> apply;
        // Damage to the sizes or the index shows while loading, and the load then rasterises
        // everything. Damage to the pixels is noticed only when a page is read, so the load itself
        // still looks like a hit.
        bool caughtAtLoad; // else when the page is first used
    };
    const std::size_t header = ContentCache::HEADER_BYTES;
    const Damage damages[] = {
        {"truncated", [](std::vector<char>& f) { f.resize(f.size() / 2); }, true},
        {"a flipped bit in the index", [&](std::vector<char>& f) { f[header + 6] ^= 0x04; }, true},
        {"a flipped bit in the pixels", [](std::vector<char>& f) { f[f.size() - 200] ^= 0x40; }, false},
        {"an oversized length",
         [](std::vector<char>& f) {
             // A body far larger than the file, in a header sealed again so only the sizes give it away.
             const std::uint64_t huge = std::uint64_t{1} << 40;
             // The body length takes the 8 bytes at offset 40 and the header checksum the 8 at
             // offset 48. The sum has to be computed after the length is changed, or the checksum
             // would reject the file before the size is looked at.
             std::memcpy(f.data() + 40, &huge, 8);
             const std::uint64_t sum = ContentCache::HeaderChecksum(reinterpret_cast<const std::uint8_t*>(f.data()));
             std::memcpy(f.data() + 48, &sum, 8);
         },
         true},
    };
    // The sources stay the same throughout this test, so one reference serves all rounds.
    const auto expected = Uncached();
    for (const Damage& damage : damages) {
        {
            // Makes sure a good entry exists before it is damaged, whether this load writes it or
            // finds it.
            SpriteLibrary warm;
            warm.LoadFolder(Folder());
        }
        const fs::path entry = Entry();
        std::vector<char> file;
        {
            std::ifstream in(entry, std::ios::binary);
            file.assign(std::istreambuf_iterator<char>(in), {});
        }
        damage.apply(file);
        std::ofstream(entry, std::ios::binary | std::ios::trunc)
            .write(file.data(), static_cast<std::streamsize>(file.size()));

        SpriteLibrary damaged;
        damaged.LoadFolder(Folder());
        // Both sides are booleans: all pages filled right after loading must be true exactly for
        // the kinds caught at load.
        EXPECT_EQ(damaged.Atlas().FilledPageCount() == damaged.Atlas().PageCount(), damage.caughtAtLoad) << damage.what;
        // For the flipped pixel bit this read is where the damage is found, and it must still
        // return the pixels of the sources.
        EXPECT_EQ(Pixels(damaged), expected) << damage.what;

        // And the next load finds a good entry again.
        SpriteLibrary next;
        next.LoadFolder(Folder());
        EXPECT_EQ(Pixels(next), expected) << damage.what;
        // A third library is needed because the one before may itself have done the repair; no
        // filled pages here means a plain hit.
        SpriteLibrary after;
        after.LoadFolder(Folder());
        EXPECT_EQ(after.Atlas().FilledPageCount(), 0) << damage.what << ": the rebuilt entry is used";
    }
}

TEST_F(SpriteCacheTest, ABrokenSpriteStillFailsTheLoadAfterAGoodOneWasCached)
{
    {
        SpriteLibrary warm;
        warm.LoadFolder(Folder());
    }
    // The entry from the warm load still holds a good picture of this sprite, which must not hide
    // the error in the changed source.
    Write("box.svg", "<svg broken");
    SpriteLibrary lib;
    EXPECT_ANY_THROW(lib.LoadFolder(Folder()));
}

TEST_F(SpriteCacheTest, AnUnusableCacheFolderOnlyCostsTime)
{
    fs::create_directories(root / "blocked");
    std::ofstream(root / "blocked" / "file") << "x";
    // The cache folder is set to a regular file, so no entry can be created or read beneath it.
    ContentCache::SetFolder(root / "blocked" / "file");
    SpriteLibrary lib;
    EXPECT_EQ(lib.LoadFolder(Folder()), 2);
    // Uncached() moves the cache setting back to root/cache, which is harmless here because lib
    // has already been loaded.
    EXPECT_EQ(Pixels(lib), Uncached());
}

} // namespace
