#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace Engine::Serialization {

// Bounded little-endian cursor over untrusted bytes: every read checks what is left first and
// throws NrbfError rather than read past the end.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes);

    std::size_t Offset() const { return offset; }
    std::size_t Remaining() const { return data.size() - offset; }
    bool AtEnd() const { return offset == data.size(); }

    std::uint8_t ReadU8();
    std::int16_t ReadI16();
    std::uint16_t ReadU16();
    std::int32_t ReadI32();
    std::uint32_t ReadU32();
    std::int64_t ReadI64();
    std::uint64_t ReadU64();
    float ReadF32();
    double ReadF64();
    // One UTF-8 encoded character, returned as its code point.
    std::uint32_t ReadUtf8Char();
    // A 7-bit varint length followed by that many bytes.
    std::string ReadString();
    // A non-negative 32-bit count; refused when it cannot fit in what is left at minBytesEach.
    std::int32_t ReadCount(std::size_t minBytesEach, const char* what);

private:
    void Need(std::size_t count) const;
    std::uint64_t ReadLittle(std::size_t size);

    std::span<const std::uint8_t> data;
    std::size_t offset = 0;
};

} // namespace Engine::Serialization
