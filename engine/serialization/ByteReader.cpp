/*
 * Decodes numbers, characters, strings and counts from a byte span by moving one offset forward.
 * Fixed-width reads go through ReadLittle, which calls Need before touching the data; strings and
 * counts compare their declared size with Remaining themselves. The span is not owned, so the
 * bytes must outlive the reader.
 */
#include "engine/serialization/ByteReader.h"

#include "engine/serialization/NrbfError.h"

#include <bit>
#include <cstring>

namespace Engine::Serialization {

ByteReader::ByteReader(std::span<const std::uint8_t> bytes) : data(bytes) {}

// Compares count with what is left instead of adding it to offset, so a huge count cannot wrap
// round and pass.
void ByteReader::Need(std::size_t count) const
{
    if (count > Remaining())
        throw NrbfError("truncated data at offset " + std::to_string(offset) + " (needs " + std::to_string(count) +
                        " more bytes, " + std::to_string(Remaining()) + " left)");
}

// The first byte is the lowest: 34 12 gives 0x34 | 0x12 << 8 = 0x1234. Size must be at most 8.
// When Need throws, offset has not moved.
std::uint64_t ByteReader::ReadLittle(std::size_t size)
{
    Need(size);
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < size; ++i)
        v |= std::uint64_t{data[offset + i]} << (8 * i);
    offset += size;
    return v;
}

std::uint8_t ByteReader::ReadU8() { return static_cast<std::uint8_t>(ReadLittle(1)); }
std::int16_t ByteReader::ReadI16() { return static_cast<std::int16_t>(ReadLittle(2)); }
std::uint16_t ByteReader::ReadU16() { return static_cast<std::uint16_t>(ReadLittle(2)); }
std::int32_t ByteReader::ReadI32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(ReadLittle(4))); }
std::uint32_t ByteReader::ReadU32() { return static_cast<std::uint32_t>(ReadLittle(4)); }
std::int64_t ByteReader::ReadI64() { return static_cast<std::int64_t>(ReadLittle(8)); }
std::uint64_t ByteReader::ReadU64() { return ReadLittle(8); }
// bit_cast reinterprets the bits; a static_cast would convert the integer's numeric value.
float ByteReader::ReadF32() { return std::bit_cast<float>(ReadU32()); }
double ByteReader::ReadF64() { return std::bit_cast<double>(ReadU64()); }

// The lead byte gives the number of continuation bytes and the top bits, and each continuation
// byte adds six more. E2 82 AC starts with 2, becomes 0x82, then 0x20AC.
std::uint32_t ByteReader::ReadUtf8Char()
{
    const std::size_t start = offset;
    const std::uint8_t lead = ReadU8();
    std::size_t extra = 0;
    std::uint32_t cp = 0;
    if (lead < 0x80)
        return lead;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else
        throw NrbfError("bad UTF-8 character at offset " + std::to_string(start));
    for (std::size_t i = 0; i < extra; ++i) {
        const std::uint8_t next = ReadU8();
        if ((next & 0xC0) != 0x80)
            throw NrbfError("bad UTF-8 character at offset " + std::to_string(start));
        cp = (cp << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static constexpr std::uint32_t MINIMUM[] = {0, 0x80, 0x800, 0x10000};
    // MINIMUM is indexed by the continuation count. C0 80 decodes to 0 with one extra byte, below
    // 0x80, so it is refused.
    if (cp < MINIMUM[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        throw NrbfError("bad UTF-8 character at offset " + std::to_string(start));
    return cp;
}

std::string ByteReader::ReadString()
{
    const std::size_t start = offset;
    std::uint32_t length = 0;
    // Seven bits per byte, lowest first, with the high bit meaning more follow: AC 02 gives 44 +
    // (2 << 7) = 300.
    for (int i = 0;; ++i) {
        const std::uint8_t b = ReadU8();
        if (i == 4) {
            // The fifth byte carries the top bits of a 31-bit length and ends the varint.
            if (b > 0x07)
                throw NrbfError("bad string length at offset " + std::to_string(start));
            length |= std::uint32_t{b} << 28;
            break;
        }
        length |= std::uint32_t{b & 0x7Fu} << (7 * i);
        if ((b & 0x80) == 0)
            break;
    }
    // Checked before the string is built, so a false length cannot cause a large allocation.
    if (length > Remaining())
        throw NrbfError("string at offset " + std::to_string(start) + " declares " + std::to_string(length) +
                        " bytes, only " + std::to_string(Remaining()) + " left");
    std::string s(reinterpret_cast<const char*>(data.data() + offset), length);
    offset += length;
    return s;
}

std::int32_t ByteReader::ReadCount(std::size_t minBytesEach, const char* what)
{
    const std::size_t start = offset;
    const std::int32_t count = ReadI32();
    if (count < 0)
        throw NrbfError(std::string(what) + " at offset " + std::to_string(start) + " is negative (" +
                        std::to_string(count) + ")");
    // Dividing avoids the overflow a multiplication could cause. With 10 bytes left and 4 each, a
    // count of 2 passes and 3 is refused. A minBytesEach of 0 skips this check.
    if (minBytesEach > 0 && static_cast<std::size_t>(count) > Remaining() / minBytesEach)
        throw NrbfError(std::string(what) + " at offset " + std::to_string(start) + " is " + std::to_string(count) +
                        ", more than the " + std::to_string(Remaining()) + " bytes left can hold");
    return count;
}

} // namespace Engine::Serialization
