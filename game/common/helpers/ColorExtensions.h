#pragma once

#include "engine/core/Color.h"

namespace Engine::UI {
class Graphic;
}

namespace Fernhollow::Extensions {

class ColorExtensions {
public:
    static constexpr Engine::Core::Color SetAlpha(Engine::Core::Color color, float alpha)
    {
        return {color.r, color.g, color.b, alpha};
    }
    // Replaces the alpha of the graphic's colour; returns the graphic.
    static Engine::UI::Graphic& SetAlpha(Engine::UI::Graphic& graphic, float alpha);
};

} // namespace Fernhollow::Extensions
