#pragma once

#include "engine/text/FontFace.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine::Text {

// Finds an installed font through fontconfig that can show the given text
// (Chinese by default). The environment variable FERNHOLLOW_FONT
// ("path" or "path:index") overrides the search.
class FontLocator {
public:
    static const std::vector<std::string>& DefaultFamilies();
    static constexpr std::string_view DEFAULT_SAMPLE = "中文字体设置开始游戏";

    // Throws TextError, naming the families tried and what was missing, when
    // no installed font covers `sample`.
    static FontFace Find(const std::vector<std::string>& families = DefaultFamilies(),
                         std::string_view sample = DEFAULT_SAMPLE);
    // Checks that `path` exists and covers `sample`; throws TextError otherwise.
    static FontFace FromFile(const std::string& path, int index = 0, std::string_view sample = DEFAULT_SAMPLE);
};

} // namespace Engine::Text
