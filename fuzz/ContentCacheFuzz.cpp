// Feeds arbitrary bytes to the game as the content cache's entry for a sprite folder. Whatever the
// entry holds, the folder must load and every sprite must show the pixels its SVG gives: a damaged
// or forged entry is rebuilt, never shown. The generic readers (Read, Open, ReadBody) see the same
// bytes.

#include "Invariant.h"
#include "ScratchFolder.h"

#include "engine/core/Log.h"
#include "engine/platform/ContentCache.h"
#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using Engine::Platform::ContentCache;
using Engine::Render::SpriteLibrary;
using FuzzSupport::Invariant;

namespace {
constexpr std::string_view SQUARE = R"(<svg xmlns="http://www.w3.org/2000/svg" width="6" height="4">)"
                                    R"(<rect width="6" height="4" fill="#47c9ff"/></svg>)";
constexpr std::string_view DOT = R"(<svg xmlns="http://www.w3.org/2000/svg" width="5" height="5">)"
                                 R"(<circle cx="2.5" cy="2.5" r="2" fill="#e04020"/></svg>)";

std::unique_ptr<FuzzSupport::ScratchFolder> scratch;
std::string slot;
std::vector<std::vector<std::uint32_t>> expected;

std::vector<std::vector<std::uint32_t>> Pixels(const SpriteLibrary& library)
{
    std::vector<std::vector<std::uint32_t>> out;
    for (const std::string& name : library.Names()) {
        const auto& s = library.Get(name);
        const auto& page = s.atlas->PageImage(s.region.page);
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < s.region.height; ++y)
            for (int x = 0; x < s.region.width; ++x)
                pixels.push_back(page.At(s.region.x + x, s.region.y + y));
        out.push_back(std::move(pixels));
    }
    return out;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Engine::Core::Log::SetSink([](Engine::Core::LogLevel, std::string_view) {});
    scratch = std::make_unique<FuzzSupport::ScratchFolder>("fernhollow-fuzz-cache");
    scratch->Write("sprites/square.svg", SQUARE);
    scratch->Write("sprites/props/dot.svg", DOT);
    ContentCache::SetFolder({});
    SpriteLibrary reference(64);
    reference.LoadFolder((scratch->Path() / "sprites").string());
    expected = Pixels(reference);
    ContentCache::SetFolder(scratch->Path() / "cache");
    slot = ContentCache::SlotName("sprites", (scratch->Path() / "sprites").lexically_normal().string());
    std::atexit([] { scratch.reset(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    scratch->Write("cache/" + slot, bytes);

    // The key the entry names, so the readers get past it.
    std::uint64_t key = 0;
    if (size >= 24)
        std::memcpy(&key, data + 16, sizeof key);
    if (const auto entry = ContentCache::Read(slot, key, 1 << 16))
        Invariant::Require(entry->Payload().size() + ContentCache::HEADER_BYTES == size);
    if (const auto reader = ContentCache::Open(slot, key, 1 << 16, 1 << 16)) {
        std::vector<std::uint8_t> part(std::min<std::uint64_t>(reader->BodySize(), 64));
        reader->ReadBody(0, part, 0);
    }

    SpriteLibrary library(64);
    library.LoadFolder((scratch->Path() / "sprites").string());
    Invariant::Require(Pixels(library) == expected);
    return 0;
}
