#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Engine::Crypto {

// AES-256 in CBC mode with PKCS#7 padding.
class Aes256Cbc {
public:
    static constexpr std::size_t KEY_SIZE = 32;
    static constexpr std::size_t IV_SIZE = 16;
    static constexpr std::size_t BLOCK_SIZE = 16;

    // Throws CryptoError for a key or vector of the wrong size.
    static std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> plain, std::span<const std::uint8_t> key,
                                             std::span<const std::uint8_t> iv);
    // Throws CryptoError as well when the data is not whole blocks or the padding is wrong.
    static std::vector<std::uint8_t> Decrypt(std::span<const std::uint8_t> cipher, std::span<const std::uint8_t> key,
                                             std::span<const std::uint8_t> iv);
};

} // namespace Engine::Crypto
