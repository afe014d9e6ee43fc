#pragma once

#include <string>

namespace Engine::Text {

// A font file and the face inside it (.ttc collections hold several).
struct FontFace {
    std::string path;
    int index = 0;
    std::string family;
};

} // namespace Engine::Text
