#pragma once

#include <stdexcept>
#include <string>

namespace Engine::Crypto {

// A failure of a cryptographic operation: bad key or vector size, wrong padding on decryption,
// or an error reported by the library.
class CryptoError : public std::runtime_error {
public:
    explicit CryptoError(const std::string& message);
};

} // namespace Engine::Crypto
