// Sprite submission and drawing cost against sprite count, offscreen.
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpritePainter.h"
#include "engine/render/SpriteRenderer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace Engine;

// Sets up a world of sprites in front of one camera and times how long it takes to submit and draw
// them. The constructor starts the render system on the chosen backend, and the destructor takes
// everything down, so each benchmark gets a fresh world. Two benchmarks draw whole frames
// offscreen, one runs the same calls on the Null backend, and one submits sprites straight into
// its own draw list. The sprites are held as plain pointers and are valid only until the frame
// loop is reset.
struct Scene {
    std::unique_ptr<Render::SpriteLibrary> library;
    std::vector<Render::SpriteRenderer*> sprites;

    // Effects go by index: the first `flashing` sprites get an overlay, the next `dissolving` ones
    // a dissolve, and the rest stay plain. With 50 and 20 those are 0 to 49 and 50 to 69.
    Scene(Render::RenderBackend backend, int count, int flashing, int dissolving)
    {
        Core::FrameLoop::Reset();
        Render::RenderDeviceConfig config;
        config.backend = backend;
        config.width = 960;
        config.height = 540;
        Render::RenderSystem::Start(config);
        library = std::make_unique<Render::SpriteLibrary>();
        library->LoadFolder(FERNHOLLOW_CONTENT_DIR "/test");
        Core::GameObject* cam = Core::GameObject::Create("cam");
        cam->AddComponent<Render::Camera>()->SetOrthographicSize(9.0f);
        const char* names[] = {"slime", "gem", "hero", "red_square", "blue_square"};
        // A crowd spread over the view (16 x 9 units each side), a few off it.
        for (int i = 0; i < count; ++i) {
            Core::GameObject* go = Core::GameObject::Create("enemy");
            // Multiplying by a prime and taking the remainder scatters sprites without a random
            // generator, so runs match. Sprite 1 gets 7919 % 3400 = 1119, so x = -5.81. The y
            // product fits a 32-bit int up to i = 20505, which limits count.
            const float x = -17.0f + static_cast<float>((i * 7919) % 3400) * 0.01f;
            const float y = -9.5f + static_cast<float>((i * 104729) % 1900) * 0.01f;
            go->GetTransform()->SetPosition({x, y, 0});
            go->GetTransform()->SetLocalScale({0.5f, 0.5f, 1});
            auto* r = go->AddComponent<Render::SpriteRenderer>();
            // The renderer is handed a pointer into the library, so the library has to outlive the
            // sprites.
            r->SetSprite(&library->Get(names[i % 5]));
            if (i < flashing) {
                r->Material()->SetColor("_Overlay", Core::Color{1, 1, 1, 0.7f});
            } else if (i < flashing + dissolving) {
                // Steps through ten amounts from 0.05 to 0.95, so no sprite sits at exactly 0 or
                // 1.
                r->Material()->SetFloat("_Disolve", static_cast<float>(i % 10) * 0.1f + 0.05f);
            }
            sprites.push_back(r);
        }
    }
    // Objects go first, while the render system still runs. The library, being a member, is
    // destroyed after this body, when no sprite refers to it any more.
    ~Scene()
    {
        Core::FrameLoop::Reset();
        Render::RenderSystem::Stop();
    }
};

// Call this while the Scene is alive, since its destructor stops the render system that owns the
// device.
void Report(benchmark::State& state)
{
    const Render::RenderStats& s = Render::RenderSystem::Device()->Stats();
    state.counters["geometryCalls"] = s.geometryCalls;
    state.counters["drawn"] = s.spritesDrawn;
    state.counters["culled"] = s.spritesCulled;
}

// Cull + submit + sort + one SDL_RenderGeometry per run + software raster.
void BM_OffscreenFrame(benchmark::State& state)
{
    Scene scene(Render::RenderBackend::Offscreen, static_cast<int>(state.range(0)), 0, 0);
    for (auto _ : state) {
        Render::RenderSystem::RenderWorld();
        Render::RenderSystem::FinishFrame();
    }
    Report(state);
    // Counts sprites submitted per second, including those outside the view.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OffscreenFrame)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

// The CPU side alone: visibility, transforms, materials (no pixels).
void BM_SubmitOnly(benchmark::State& state)
{
    Scene scene(Render::RenderBackend::Null, static_cast<int>(state.range(0)), 0, 0);
    for (auto _ : state) {
        Render::RenderSystem::RenderWorld();
        Render::RenderSystem::FinishFrame();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SubmitOnly)->Arg(2000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Submission and draw-list building without the software rasteriser: sprites
// go through the painter into a draw list that is sorted and cut into runs.
void BM_SubmitAndBatch(benchmark::State& state)
{
    Scene scene(Render::RenderBackend::Offscreen, static_cast<int>(state.range(0)), 0, 0);
    Render::RenderSystem::RenderWorld(); // uploads the atlas
    Render::Camera* cam = Render::Camera::Main();
    Render::SpritePainter& painter = *Render::RenderSystem::Painter();
    Render::DrawList list;
    for (auto _ : state) {
        const Render::CameraView view = cam->View();
        Render::RenderContext ctx{*Render::RenderSystem::Device(), painter, view, list, true};
        for (auto* r : scene.sprites) {
            r->Submit(ctx);
        }
        benchmark::DoNotOptimize(list.CommandCount());
        // Without this the list would keep the commands of earlier passes and each pass would cost
        // more than the last.
        list.Clear();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SubmitAndBatch)->Arg(2000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// A busy moment: 50 sprites flashing and 20 dissolving among 2,000.
void BM_OffscreenFrameWithEffects(benchmark::State& state)
{
    // The counts are fixed here, so this benchmark is registered without an Arg and must not read
    // state.range.
    Scene scene(Render::RenderBackend::Offscreen, 2000, 50, 20);
    for (auto _ : state) {
        Render::RenderSystem::RenderWorld();
        Render::RenderSystem::FinishFrame();
    }
    Report(state);
}
BENCHMARK(BM_OffscreenFrameWithEffects)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
