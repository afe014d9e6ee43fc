#pragma once

namespace Engine::Render {

// Alpha: ordinary over-blending. Additive: adds colour × alpha (glows, flashes).
enum class BlendMode { Alpha, Additive };

} // namespace Engine::Render
