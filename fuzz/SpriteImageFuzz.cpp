// Feeds arbitrary bytes to sprite loading: as an SVG document (sized and rasterised) or, when
// the first byte is odd, as a PNG file. The first bytes also pick the raster scale and width the
// library may ask for. A refused sprite is a RenderError; an accepted one never exceeds the
// side and pixel limits, whatever the document claims, and nothing large is allocated first.

#include "FuzzTrace.h"
#include "Invariant.h"
#include "ScratchFolder.h"

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/RenderError.h"

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

using FuzzSupport::Invariant;

namespace {
std::unique_ptr<FuzzSupport::ScratchFolder> folder;
constexpr float SCALES[] = {1.0f, 0.5f, 2.0f, 3.0f, 0.01f, 40.0f, 1000.0f, 1e30f};
constexpr int WIDTHS[] = {0, 0, 0, 1, 16, 64, 4096, 100000};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Engine::Core::Log::SetSink([](Engine::Core::LogLevel, std::string_view) {});
    folder = std::make_unique<FuzzSupport::ScratchFolder>("fernhollow-fuzz-image");
    // SDL keeps its error text in a per-thread buffer made on first use, and the SVG loader
    // sets up once too: run both once before the leak checker starts counting inputs.
    SDL_SetError("%s", "");
    (void)SDL_GetError();
    try {
        Engine::Render::Image::FromSvg(R"(<svg width="2" height="2"><rect width="2" height="2"/></svg>)",
                                       "warm-up.svg");
        Engine::Render::Image::FromSvg(R"(<svg width="2" height="2"/>)", "warm-up.svg");
    } catch (const Engine::Render::RenderError&) {}
    std::atexit([] { folder.reset(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::uint8_t mode = data[0];
    const std::string_view body(reinterpret_cast<const char*>(data + 1), size - 1);
    const float scale = SCALES[(mode >> 1) & 7];
    const int width = WIDTHS[(mode >> 4) & 7];
    try {
        Engine::Render::Image image;
        if (mode & 1) {
            folder->Write("sprite.png", body);
            image = Engine::Render::Image::Load((folder->Path() / "sprite.png").string(), scale, width);
        } else {
            image = Engine::Render::Image::FromSvg(std::string(body), "fuzz.svg", scale, width);
        }
        FuzzSupport::FuzzTrace::Accepted();
        Invariant::Require(image.Width() <= 8192 && image.Height() <= 8192);
        Invariant::Require(static_cast<double>(image.Width()) * image.Height() <= 4096.0 * 4096.0);
    } catch (const Engine::Render::RenderError& e) {
        FuzzSupport::FuzzTrace::Rejected(e);
    }
    return 0;
}
