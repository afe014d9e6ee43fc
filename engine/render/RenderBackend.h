#pragma once

namespace Engine::Render {

// Window: a real SDL window. Offscreen: a software renderer drawing into a
// surface, for tests, benchmarks, autoplay and screenshots. Null: draws
// nothing but still culls, so "is this renderer seen" holds for logic tests
// and benchmarks that should not pay for pixels.
enum class RenderBackend { Window, Offscreen, Null };

} // namespace Engine::Render
