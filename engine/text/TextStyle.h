#pragma once

#include "engine/core/Color.h"
#include "engine/text/TextAlignment.h"

namespace Engine::Text {

// How a piece of text looks. Sizes are in pixels of the target.
struct TextStyle {
    int size = 24;
    Core::Color color = Core::Color::White();
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    // Multiplies the font's baseline-to-baseline distance.
    float lineSpacing = 1.0f;
    // A dark rim keeps numbers readable over a busy field; 0 = none.
    int outlineWidth = 0;
    Core::Color outlineColor = Core::Color::Black();
};

} // namespace Engine::Text
