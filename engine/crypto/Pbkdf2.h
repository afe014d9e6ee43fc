/*
 * Declares a password-to-key derivation in which the caller chooses salt, iteration count and
 * output length.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Engine::Crypto {

// PBKDF2 key derivation with HMAC-SHA1.
class Pbkdf2 {
public:
    // Throws CryptoError for fewer than one iteration or a zero length.
    static std::vector<std::uint8_t> HmacSha1(std::span<const std::uint8_t> password,
                                              std::span<const std::uint8_t> salt, int iterations, std::size_t length);
};

} // namespace Engine::Crypto
