#pragma once

#include "engine/core/Color.h"

namespace Fernhollow::Extensions {

// For UI styles that carry one colour per border edge (fields
// borderBottomColor, borderLeftColor, borderRightColor, borderTopColor).
class StyleExtensions {
public:
    template <class TStyle>
    static void SetBorderColor(TStyle& style, Engine::Core::Color color)
    {
        style.borderBottomColor = color;
        style.borderLeftColor = color;
        style.borderRightColor = color;
        style.borderTopColor = color;
    }
};

} // namespace Fernhollow::Extensions
