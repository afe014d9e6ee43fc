/*
 * Compares the engine's AES-256-CBC, PBKDF2 and Base64 code with the openssl command line tool,
 * and checks that bad input is refused. Inputs come from a fixed byte pattern, so each run tests
 * the same data. A comparison passes the same key, salt or bytes to both sides, through hex
 * arguments or a scratch file, and expects equal output. Tests on the CryptoAgainstOpenssl fixture
 * need the tool; the plain ones run without it.
 */
#include "OpensslCli.h"

#include "engine/crypto/Aes256Cbc.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/CryptoError.h"
#include "engine/crypto/Pbkdf2.h"

#include <gtest/gtest.h>

using namespace Engine::Crypto;

namespace {
// Gives repeatable bytes, with sums wrapped to 8 bits. With seed 7 the first bytes are 7, 44 and
// 81; index 8 gives 7 + 296 + 1 = 304, stored as 48.
std::vector<std::uint8_t> Pattern(std::size_t length, std::uint8_t seed)
{
    std::vector<std::uint8_t> out(length);
    for (std::size_t i = 0; i < length; ++i)
        out[i] = static_cast<std::uint8_t>(seed + i * 37 + (i >> 3));
    return out;
}

class CryptoAgainstOpenssl : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so a missing tool shows up as
        // this message and not as a string of mismatches.
        ASSERT_TRUE(OpensslCli::Available()) << "the openssl command line tool is required for these tests "
                                                "(Debian package openssl)";
    }
};
} // namespace

TEST_F(CryptoAgainstOpenssl, AesMatchesTheCommandLineForEveryPaddingCase)
{
    const auto key = Pattern(32, 7);
    const auto iv = Pattern(16, 99);
    // The lengths lie on and around the 16-byte block edges, where the padding changes.
    for (const std::size_t length : {0, 1, 15, 16, 17, 31, 32, 100}) {
        const auto plain = Pattern(length, static_cast<std::uint8_t>(length));
        const auto cipher = Aes256Cbc::Encrypt(plain, key, iv);
        // Padding is always added, 1 to 16 bytes of it: 15 bytes become 16, but 16 become 32, and
        // empty input still gives one block.
        EXPECT_EQ(cipher.size(), (length / 16 + 1) * 16);

        OpensslCli::TempFile input(plain);
        const auto reference = OpensslCli::Run("openssl enc -aes-256-cbc -nosalt -K " + OpensslCli::Hex(key) + " -iv " +
                                               OpensslCli::Hex(iv) + " -in " + input.Path());
        // Run gives no value when the command fails, so this must stop the test before the result
        // is dereferenced.
        ASSERT_TRUE(reference) << "openssl enc failed";
        EXPECT_EQ(cipher, OpensslCli::Bytes(*reference)) << "plain text of " << length << " bytes";

        EXPECT_EQ(Aes256Cbc::Decrypt(cipher, key, iv), plain);
    }
}

TEST_F(CryptoAgainstOpenssl, AesDecryptsWhatTheCommandLineEncrypted)
{
    const auto key = Pattern(32, 1);
    const auto iv = Pattern(16, 2);
    // The 43 bytes need 5 bytes of padding, so decryption also has to strip what the tool added.
    const auto plain = OpensslCli::Bytes("the quick brown fox jumps over the lazy dog");
    OpensslCli::TempFile input(plain);
    const auto cipher = OpensslCli::Run("openssl enc -aes-256-cbc -nosalt -K " + OpensslCli::Hex(key) + " -iv " +
                                        OpensslCli::Hex(iv) + " -in " + input.Path());
    ASSERT_TRUE(cipher);
    EXPECT_EQ(Aes256Cbc::Decrypt(OpensslCli::Bytes(*cipher), key, iv), plain);
}

TEST_F(CryptoAgainstOpenssl, Pbkdf2MatchesTheCommandLine)
{
    struct Case {
        std::string password;
        std::vector<std::uint8_t> salt;
        int iterations;
        std::size_t length;
    };
    // SHA-1 gives 20 bytes per block. 20 bytes take exactly one block, 48 take two and part of a
    // third, and 64 take three and part of a fourth. The third password holds bytes outside ASCII;
    // its last hex escape ends before "ss" because s is not a hex digit.
    for (const Case& c : {Case{"secret", Pattern(13, 5), 1000, 48}, Case{"", Pattern(8, 1), 1, 20},
                          Case{"p\xC3\xA4ss", Pattern(16, 9), 4096, 64}}) {
        const auto derived = Pbkdf2::HmacSha1(OpensslCli::Bytes(c.password), c.salt, c.iterations, c.length);
        std::string command = "openssl kdf -keylen " + std::to_string(c.length) + " -kdfopt digest:SHA1";
        // An empty password cannot be given as hex on the command line.
        command += c.password.empty() ? std::string(" -kdfopt pass:")
                                      : " -kdfopt hexpass:" + OpensslCli::Hex(OpensslCli::Bytes(c.password));
        command +=
            " -kdfopt hexsalt:" + OpensslCli::Hex(c.salt) + " -kdfopt iter:" + std::to_string(c.iterations) + " PBKDF2";
        const auto reference = OpensslCli::Run(command);
        ASSERT_TRUE(reference) << command;
        EXPECT_EQ(derived, OpensslCli::FromColonHex(*reference)) << command;
    }
}

TEST(Pbkdf2, MatchesThePublishedHmacSha1Vectors)
{
    // RFC 6070, test vectors 1 and 2.
    const auto password = OpensslCli::Bytes("password");
    const auto salt = OpensslCli::Bytes("salt");
    EXPECT_EQ(OpensslCli::Hex(Pbkdf2::HmacSha1(password, salt, 1, 20)), "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6");
    EXPECT_EQ(OpensslCli::Hex(Pbkdf2::HmacSha1(password, salt, 2, 20)), "ea600e44311f192490414fa62d3027f05da0c066");
    // At least one iteration is required; zero throws instead of returning a key.
    EXPECT_THROW(Pbkdf2::HmacSha1(password, salt, 0, 20), CryptoError);
}

TEST_F(CryptoAgainstOpenssl, Base64MatchesTheCommandLine)
{
    // The short lengths cover all three remainders modulo 3, and so zero, one and two padding
    // signs. The long ones give 76 and 268 characters, which the tool would break into lines
    // without -A.
    for (const std::size_t length : {0, 1, 2, 3, 4, 5, 57, 200}) {
        const auto bytes = Pattern(length, 200);
        OpensslCli::TempFile input(bytes);
        auto reference = OpensslCli::Run("openssl base64 -A -in " + input.Path());
        ASSERT_TRUE(reference);
        const std::string encoded = Base64::Encode(bytes);
        EXPECT_EQ(encoded, *reference) << length << " bytes";
        EXPECT_EQ(Base64::Decode(encoded), bytes);
    }
}

TEST(Base64, RefusesMalformedText)
{
    // These cover wrong lengths, padding too early or too long, text after padding, a line break
    // and a character outside the alphabet.
    for (const char* text : {"A", "AB", "ABC", "AB=C", "A===", "====", "AB==CD==", "AB\nC", "ab!d", "QUJD=QUJD"})
        EXPECT_FALSE(Base64::Decode(text)) << text;
    // Empty text is valid and gives an empty vector, which is different from the empty optional
    // returned for malformed text.
    EXPECT_EQ(Base64::Decode(""), std::vector<std::uint8_t>{});
    EXPECT_EQ(Base64::Decode("QUI="), OpensslCli::Bytes("AB"));
}

TEST(Aes256Cbc, RefusesBadSizesAndBadPadding)
{
    const auto key = Pattern(32, 3);
    const auto iv = Pattern(16, 4);
    EXPECT_THROW(Aes256Cbc::Encrypt(Pattern(4, 0), Pattern(31, 0), iv), CryptoError);
    EXPECT_THROW(Aes256Cbc::Encrypt(Pattern(4, 0), key, Pattern(8, 0)), CryptoError);
    EXPECT_THROW(Aes256Cbc::Decrypt(Pattern(15, 0), key, iv), CryptoError);
    auto cipher = Aes256Cbc::Encrypt(Pattern(20, 0), key, iv);
    // Decrypting with another key almost surely breaks the padding; checked for a fixed case.
    auto otherKey = key;
    otherKey[0] ^= 1;
    // Key and cipher text still have valid sizes, so it is the padding check that must throw here.
    EXPECT_THROW(Aes256Cbc::Decrypt(cipher, otherKey, iv), CryptoError);
}
