#pragma once

namespace Engine::Render {

// A homogeneous point or clip-space coordinate.
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
};

} // namespace Engine::Render
