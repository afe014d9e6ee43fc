/*
 * Puts "crypto: " before each message, so logs show its source.
 */
#include "engine/crypto/CryptoError.h"

namespace Engine::Crypto {

CryptoError::CryptoError(const std::string& message) : std::runtime_error("crypto: " + message) {}

} // namespace Engine::Crypto
