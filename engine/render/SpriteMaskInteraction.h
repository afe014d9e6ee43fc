#pragma once

namespace Engine::Render {

// None: masks do not apply. VisibleInsideMask: drawn only inside the mask's rectangle.
enum class SpriteMaskInteraction { None, VisibleInsideMask };

} // namespace Engine::Render
