#pragma once

#include <string>
#include <string_view>

namespace Engine::Text {

// UTF-8 to code points; malformed bytes become U+FFFD rather than failing.
class Utf8 {
public:
    static std::u32string Decode(std::string_view text);
    static std::string Encode(std::u32string_view text);
};

} // namespace Engine::Text
