#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine::Serialization {

// UTF-8 ↔ UTF-16 for texts the .NET side sees as UTF-16 (hashed names, encrypted text).
// Ill-formed input becomes U+FFFD, as the .NET decoders do.
class Utf16 {
public:
    static constexpr char16_t REPLACEMENT = 0xFFFD;

    // Calls unit(char16_t) for each UTF-16 code unit of the UTF-8 text, in order; stops early
    // when unit returns false.
    template <class F>
    static constexpr void ForEachUnit(std::string_view utf8, F&& unit);

    static std::u16string FromUtf8(std::string_view utf8);
    static std::string ToUtf8(std::u16string_view utf16);
};

template <class F>
constexpr void Utf16::ForEachUnit(std::string_view utf8, F&& unit)
{
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        std::uint32_t cp = REPLACEMENT;
        std::size_t length = 1;
        std::size_t extra = 0;
        std::uint32_t minimum = 0;
        if (lead < 0x80)
            cp = lead;
        else if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            cp = lead & 0x1Fu;
            minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            cp = lead & 0x0Fu;
            minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            cp = lead & 0x07u;
            minimum = 0x10000;
        }
        if (extra > 0) {
            std::size_t k = 1;
            for (; k <= extra && i + k < utf8.size(); ++k) {
                const auto next = static_cast<unsigned char>(utf8[i + k]);
                if ((next & 0xC0) != 0x80)
                    break;
                cp = (cp << 6) | (next & 0x3Fu);
            }
            if (k <= extra || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
                cp = REPLACEMENT;
                length = k; // skip the lead and the continuation bytes that belonged to it
            } else
                length = extra + 1;
        }
        i += length;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            if (!unit(static_cast<char16_t>(0xD800 + (cp >> 10))))
                return;
            if (!unit(static_cast<char16_t>(0xDC00 + (cp & 0x3FF))))
                return;
        } else if (!unit(static_cast<char16_t>(cp)))
            return;
    }
}

} // namespace Engine::Serialization
