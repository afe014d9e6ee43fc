/*
 * Converts whole strings between UTF-8 and UTF-16. FromUtf8 leaves the decoding to ForEachUnit and
 * collects its units; ToUtf8 joins surrogate pairs into code points and encodes them itself.
 * Neither direction reports an error: ill-formed input comes out as REPLACEMENT.
 */
#include "engine/serialization/Utf16.h"

namespace Engine::Serialization {

std::u16string Utf16::FromUtf8(std::string_view utf8)
{
    std::u16string out;
    // Enough for the whole result: a sequence of one to three bytes gives one unit, one of four
    // bytes gives two.
    out.reserve(utf8.size());
    ForEachUnit(utf8, [&out](char16_t u) {
        out.push_back(u);
        return true;
    });
    return out;
}

std::string Utf16::ToUtf8(std::u16string_view utf16)
{
    std::string out;
    out.reserve(utf16.size());
    auto put = [&out](std::uint32_t cp) {
        if (cp < 0x80)
            out.push_back(static_cast<char>(cp));
        else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    };
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t u = utf16[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
            // ++i then steps over the low half.
            put(0x10000 + ((std::uint32_t{u} - 0xD800) << 10) + (std::uint32_t{utf16[i + 1]} - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF)
            put(REPLACEMENT);
        else
            put(u);
    }
    return out;
}

} // namespace Engine::Serialization
