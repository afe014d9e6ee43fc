/*
 * Encrypts and decrypts byte buffers with AES-256-CBC through OpenSSL's EVP interface. Both public
 * methods go through Run, which checks sizes, sets up a context, feeds the whole input in one call
 * and lets the final call add or strip the padding. Each failure is thrown as a CryptoError.
 */
#include "engine/crypto/Aes256Cbc.h"

#include "engine/crypto/CryptoError.h"

#include <openssl/evp.h>

#include <limits>
#include <memory>
#include <string>

namespace Engine::Crypto {

namespace {
struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

// The library takes key and vector as bare pointers and reads 32 and 16 bytes from them, so their
// sizes must be checked before the setup call.
std::vector<std::uint8_t> Run(bool encrypt, std::span<const std::uint8_t> input, std::span<const std::uint8_t> key,
                              std::span<const std::uint8_t> iv)
{
    if (key.size() != Aes256Cbc::KEY_SIZE)
        throw CryptoError("AES-256 needs a 32-byte key, got " + std::to_string(key.size()));
    if (iv.size() != Aes256Cbc::IV_SIZE)
        throw CryptoError("AES-CBC needs a 16-byte vector, got " + std::to_string(iv.size()));
    if (!encrypt && input.size() % Aes256Cbc::BLOCK_SIZE != 0)
        throw CryptoError("cipher text of " + std::to_string(input.size()) + " bytes is not whole blocks");
    // EVP lengths are int. The margin of two blocks keeps written + tail within int as well.
    if (input.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() - 2 * Aes256Cbc::BLOCK_SIZE))
        throw CryptoError("input too large");

    // The deleter frees the context on the throwing paths too.
    std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> ctx(EVP_CIPHER_CTX_new());
    if (!ctx)
        throw CryptoError("cannot create a cipher context");
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        throw CryptoError("cannot set up AES-256-CBC");

    // Padding adds 1 to 16 bytes, so one spare block is enough. Encrypting 5 bytes reserves 21 and
    // ends with 16; encrypting 16 reserves 32 and uses them all.
    std::vector<std::uint8_t> out(input.size() + Aes256Cbc::BLOCK_SIZE);
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
        throw CryptoError("AES-256-CBC failed");
    int tail = 0;
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1)
        throw CryptoError(encrypt ? "AES-256-CBC failed" : "bad padding: wrong key or damaged cipher text");
    // Decryption gives less than was reserved, since the padding is gone; only the bytes actually
    // written are kept.
    out.resize(static_cast<std::size_t>(written + tail));
    return out;
}
} // namespace

std::vector<std::uint8_t> Aes256Cbc::Encrypt(std::span<const std::uint8_t> plain, std::span<const std::uint8_t> key,
                                             std::span<const std::uint8_t> iv)
{
    return Run(true, plain, key, iv);
}

std::vector<std::uint8_t> Aes256Cbc::Decrypt(std::span<const std::uint8_t> cipher, std::span<const std::uint8_t> key,
                                             std::span<const std::uint8_t> iv)
{
    return Run(false, cipher, key, iv);
}

} // namespace Engine::Crypto
