#pragma once

namespace Engine::Text {

// Vertical metrics of the font at one pixel size (ascent up from the
// baseline, descent below it as a positive number).
struct FontMetrics {
    int ascent = 0;
    int descent = 0;
    int height = 0; // ascent + descent
    int lineSkip = 0; // baseline to baseline
};

} // namespace Engine::Text
