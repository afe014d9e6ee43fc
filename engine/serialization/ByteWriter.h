/*
 * Collects encoded values in a growing vector; the integer writers wider than a byte share
 * WriteLittle, which emits the lowest byte first.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine::Serialization {

// Little-endian byte sink for the NRBF writer.
class ByteWriter {
public:
    void WriteU8(std::uint8_t v) { bytes.push_back(v); }
    // The cast keeps the two's complement bits, so -2 becomes 0xFFFE and is stored as FE FF.
    void WriteI16(std::int16_t v) { WriteLittle(static_cast<std::uint16_t>(v), 2); }
    void WriteU16(std::uint16_t v) { WriteLittle(v, 2); }
    void WriteI32(std::int32_t v) { WriteLittle(static_cast<std::uint32_t>(v), 4); }
    void WriteU32(std::uint32_t v) { WriteLittle(v, 4); }
    void WriteI64(std::int64_t v) { WriteLittle(static_cast<std::uint64_t>(v), 8); }
    void WriteU64(std::uint64_t v) { WriteLittle(v, 8); }
    void WriteF32(float v);
    void WriteF64(double v);
    void WriteUtf8Char(std::uint32_t codePoint);
    void WriteString(std::string_view text);

    const std::vector<std::uint8_t>& Bytes() const { return bytes; }
    // Moves the buffer out, so call it after the last write; Bytes leaves it in place.
    std::vector<std::uint8_t> Take() { return std::move(bytes); }

private:
    void WriteLittle(std::uint64_t v, int size);

    std::vector<std::uint8_t> bytes;
};

} // namespace Engine::Serialization
