/*
 * Derives a key of the requested length from a password and salt by calling OpenSSL's PBKDF2 with
 * SHA-1. Arguments are checked first, and a rejected argument or a library failure is thrown as a
 * CryptoError.
 */
#include "engine/crypto/Pbkdf2.h"

#include "engine/crypto/CryptoError.h"

#include <openssl/evp.h>

#include <limits>

namespace Engine::Crypto {

std::vector<std::uint8_t> Pbkdf2::HmacSha1(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt,
                                           int iterations, std::size_t length)
{
    constexpr auto INT_MAX_SIZE = static_cast<std::size_t>(std::numeric_limits<int>::max());
    if (iterations < 1)
        throw CryptoError("PBKDF2 needs at least one iteration");
    // The library takes lengths as int, so anything larger would be cut by the casts below. An
    // empty password or salt is allowed, an empty result is not.
    if (length == 0 || length > INT_MAX_SIZE || password.size() > INT_MAX_SIZE || salt.size() > INT_MAX_SIZE)
        throw CryptoError("PBKDF2 argument out of range");
    std::vector<std::uint8_t> out(length);
    // An empty span may have a null data pointer; the library wants a valid one.
    static const std::uint8_t empty = 0;
    const char* pass =
        password.empty() ? reinterpret_cast<const char*>(&empty) : reinterpret_cast<const char*>(password.data());
    const std::uint8_t* saltData = salt.empty() ? &empty : salt.data();
    if (PKCS5_PBKDF2_HMAC(pass, static_cast<int>(password.size()), saltData, static_cast<int>(salt.size()), iterations,
                          EVP_sha1(), static_cast<int>(length), out.data()) != 1)
        throw CryptoError("PBKDF2-HMAC-SHA1 failed");
    return out;
}

} // namespace Engine::Crypto
