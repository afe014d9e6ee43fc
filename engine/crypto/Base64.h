#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Crypto {

// Standard Base64 (alphabet with '+' and '/', '=' padding, no line breaks).
class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    // None for text that is not well-formed Base64 (wrong length, stray characters, bad padding).
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

} // namespace Engine::Crypto
