/*
 * Encodes integers, floats, characters and strings by appending to one byte vector, in the forms
 * ByteReader decodes. Characters and strings are validated before their first byte is appended, so
 * a throw from those checks leaves the buffer as it was.
 */
#include "engine/serialization/ByteWriter.h"

#include "engine/serialization/NrbfError.h"

#include <bit>
#include <limits>
#include <string>

namespace Engine::Serialization {

void ByteWriter::WriteLittle(std::uint64_t v, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void ByteWriter::WriteF32(float v) { WriteU32(std::bit_cast<std::uint32_t>(v)); }
void ByteWriter::WriteF64(double v) { WriteU64(std::bit_cast<std::uint64_t>(v)); }

// The thresholds pick the shortest form, the only one ReadUtf8Char accepts. 0xE9 takes two bytes:
// 0xC0 | 3 = C3, then 0x80 | 0x29 = A9.
void ByteWriter::WriteUtf8Char(std::uint32_t cp)
{
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        throw NrbfError("char " + std::to_string(cp) + " is not a Unicode scalar value");
    if (cp < 0x80)
        WriteU8(static_cast<std::uint8_t>(cp));
    else if (cp < 0x800) {
        WriteU8(static_cast<std::uint8_t>(0xC0 | (cp >> 6)));
        WriteU8(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        WriteU8(static_cast<std::uint8_t>(0xE0 | (cp >> 12)));
        WriteU8(static_cast<std::uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
        WriteU8(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
    } else {
        WriteU8(static_cast<std::uint8_t>(0xF0 | (cp >> 18)));
        WriteU8(static_cast<std::uint8_t>(0x80 | ((cp >> 12) & 0x3F)));
        WriteU8(static_cast<std::uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
        WriteU8(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
    }
}

void ByteWriter::WriteString(std::string_view text)
{
    // ReadString accepts lengths up to 31 bits, so a longer text could not be read back.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw NrbfError("string of " + std::to_string(text.size()) + " bytes is too long");
    auto length = static_cast<std::uint32_t>(text.size());
    // The loop body runs at least once, so an empty text still writes one zero length byte. 300
    // becomes AC 02.
    do {
        std::uint8_t b = length & 0x7F;
        length >>= 7;
        if (length != 0)
            b |= 0x80;
        WriteU8(b);
    } while (length != 0);
    bytes.insert(bytes.end(), text.begin(), text.end());
}

} // namespace Engine::Serialization
