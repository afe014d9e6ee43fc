// Feeds arbitrary text to the sprite library as the sprites.json of a folder. The library reads
// its manifest only from disk, so each input is written into a scratch folder that holds small
// SVGs under the names the content manifests use. A folder that loads must give every file a
// sprite with a usable pixel density, pivot and borders.

#include "FuzzTrace.h"
#include "Invariant.h"
#include "ScratchFolder.h"

#include "engine/core/Log.h"
#include "engine/platform/ContentCache.h"
#include "engine/render/RenderError.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

using namespace Engine::Render;
using FuzzSupport::Invariant;

namespace {
constexpr std::string_view SQUARE = R"(<svg xmlns="http://www.w3.org/2000/svg" width="6" height="4" viewBox="0 0 6 4">)"
                                    R"(<rect width="6" height="4" fill="#47c9ff"/></svg>)";

// The sprites of content/test and content/ui.
constexpr const char* NAMES[] = {"slime",  "hero",         "gem",      "bar",        "ground",    "panel",
                                 "button", "rounded_rect", "bar_fill", "test/frame", "test/quad", "test/white"};

std::unique_ptr<FuzzSupport::ScratchFolder> folder;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Engine::Core::Log::SetSink([](Engine::Core::LogLevel, std::string_view) {});
    // Nothing of a fuzz run goes to the user's content cache.
    Engine::Platform::ContentCache::SetFolder({});
    folder = std::make_unique<FuzzSupport::ScratchFolder>("fernhollow-fuzz-sprites");
    for (const char* name : NAMES)
        folder->Write(std::string(name) + ".svg", SQUARE);
    std::atexit([] { folder.reset(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    folder->Write("sprites.json", std::string_view(reinterpret_cast<const char*>(data), size));
    SpriteLibrary library(256);
    try {
        library.LoadFolder(folder->Path().string());
    } catch (const RenderError& e) {
        FuzzSupport::FuzzTrace::Rejected(e);
        return 0;
    }
    FuzzSupport::FuzzTrace::Accepted();
    Invariant::Require(library.Count() == static_cast<int>(std::size(NAMES)));
    for (const char* name : NAMES) {
        const Sprite* sprite = library.Find(name);
        Invariant::Require(sprite != nullptr);
        Invariant::Require(std::isfinite(sprite->pixelsPerUnit) && sprite->pixelsPerUnit > 0.0f);
        Invariant::Require(std::isfinite(sprite->pivot.x) && std::isfinite(sprite->pivot.y));
        for (float border : {sprite->borderLeft, sprite->borderBottom, sprite->borderRight, sprite->borderTop})
            Invariant::Require(std::isfinite(border) && border >= 0.0f);
        Invariant::Require(sprite->region.width > 0 && sprite->region.height > 0);
    }
    return 0;
}
