/*
 * Checks that a deferred clip renders on demand, leaves its samples in an on-disk entry and is
 * rendered again when that entry no longer fits. Two routes start from the same recipe text:
 * Samples goes through RenderLater and the cache slot, while Fresh renders directly and serves as
 * the reference. They are compared float for float, so rendering has to be repeatable, the noise
 * part included. Order matters inside a test, because the first Samples call fills the slot that
 * later steps reuse, replace or damage.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynthesizer.h"
#include "engine/platform/ContentCache.h"
#include "support/CacheFolderTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Engine::Audio::SoundRecipe;
using Engine::Audio::SoundSynthesizer;
using Engine::Platform::ContentCache;
namespace fs = std::filesystem;

const std::string CHIME = R"({"parts": [{"wave": "triangle", "frequency": 660, "duration": 0.05},
                                        {"wave": "noise", "start": 0.01, "duration": 0.02, "gain": 0.3}]})";
const std::string IDENTITY = "sounds/chime.json";

class ClipCacheTest : public TestSupport::CacheFolderTest {
protected:
    ClipCacheTest() : CacheFolderTest("fh-clip-cache-") {}

    static std::vector<float> Samples(const std::string& text)
    {
        const auto clip =
            SoundSynthesizer::RenderLater(SoundRecipe::Parse(text, "chime.json", "chime"), text, IDENTITY);
        const auto s = clip->Samples();
        return {s.begin(), s.end()};
    }
    static std::vector<float> Fresh(const std::string& text)
    {
        return SoundSynthesizer::RenderSamples(SoundRecipe::Parse(text, "chime.json", "chime"));
    }
    // The slot name comes from IDENTITY and not from the recipe text, so an edited recipe maps to
    // the same file.
    fs::path Entry() const { return dir / ContentCache::SlotName("sound", IDENTITY); }
    ino_t Inode() const
    {
        struct stat info {};
        // 0 stands for a missing entry, which the caller rules out before comparing two inodes.
        return ::stat(Entry().c_str(), &info) == 0 ? info.st_ino : 0;
    }
};

TEST_F(ClipCacheTest, ADeferredClipKnowsItsLengthAndRendersOnlyWhenAskedThenComesFromTheCache)
{
    const auto clip = SoundSynthesizer::RenderLater(SoundRecipe::Parse(CHIME, "chime.json", "chime"), CHIME, IDENTITY);
    const std::vector<float> fresh = Fresh(CHIME);
    EXPECT_FALSE(clip->HasSamples());
    EXPECT_EQ(clip->Frames() * static_cast<std::size_t>(clip->Channels()), fresh.size());
    EXPECT_FALSE(fs::exists(Entry())) << "nothing rendered, nothing written";

    const auto s = clip->Samples();
    EXPECT_EQ(std::vector<float>(s.begin(), s.end()), fresh);
    const ino_t written = Inode();
    ASSERT_NE(written, 0u);

    EXPECT_EQ(Samples(CHIME), fresh);
    EXPECT_EQ(Inode(), written) << "a hit writes nothing";
}

TEST_F(ClipCacheTest, AChangedRecipeIsRenderedAgain)
{
    Samples(CHIME);
    std::string louder = CHIME;
    louder.replace(louder.find("660"), 3, "880");
    EXPECT_EQ(Samples(louder), Fresh(louder));
    // Without this the check above would prove nothing: two recipes that sounded alike would also
    // match a stale entry.
    EXPECT_NE(Fresh(louder), Fresh(CHIME));
}

TEST_F(ClipCacheTest, ADamagedEntryIsRenderedAgain)
{
    // A short file, a single flipped bit and trailing zeros: wrong size in both directions, and
    // right size with wrong content.
    const std::function<void(std::vector<char>&)> damages[] = {
        [](std::vector<char>& f) { f.resize(f.size() - 3); },
        [](std::vector<char>& f) { f[f.size() / 2] ^= 0x20; },
        [](std::vector<char>& f) { f.insert(f.end(), 4096, '\0'); },
    };
    const std::vector<float> fresh = Fresh(CHIME);
    for (const auto& damage : damages) {
        Samples(CHIME);
        std::vector<char> file;
        {
            std::ifstream in(Entry(), std::ios::binary);
            file.assign(std::istreambuf_iterator<char>(in), {});
        }
        damage(file);
        // The temporary stream closes at the end of this statement, so the damaged bytes are on
        // file before Samples reads them.
        std::ofstream(Entry(), std::ios::binary | std::ios::trunc)
            .write(file.data(), static_cast<std::streamsize>(file.size()));
        EXPECT_EQ(Samples(CHIME), fresh);
    }
}

} // namespace
