/*
 * Appends bytes to a public vector in call order, and each method returns the builder so that a
 * record reads as one chain. Nothing is validated, which lets tests write malformed streams.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// Hand-assembles NRBF bytes for tests, independent of the writer under test.
class StreamBuilder {
public:
    StreamBuilder& U8(std::uint8_t v)
    {
        bytes.push_back(v);
        return *this;
    }
    StreamBuilder& I32(std::int32_t v)
    {
        // Written lowest byte first, so 1 becomes 01 00 00 00.
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
        return *this;
    }
    StreamBuilder& Str(std::string_view s)
    {
        auto n = static_cast<std::uint32_t>(s.size());
        // Seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes
        // AC 02. An empty string still writes one zero byte.
        do {
            std::uint8_t b = n & 0x7F;
            n >>= 7;
            if (n != 0)
                b |= 0x80;
            bytes.push_back(b);
        } while (n != 0);
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    StreamBuilder& Raw(std::vector<std::uint8_t> more)
    {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
    StreamBuilder& Header(std::int32_t rootId = 1) { return U8(0).I32(rootId).I32(-1).I32(1).I32(0); }
    StreamBuilder& Library(std::int32_t id, std::string_view name) { return U8(12).I32(id).Str(name); }
    StreamBuilder& End() { return U8(11); }

    std::vector<std::uint8_t> bytes;
};
