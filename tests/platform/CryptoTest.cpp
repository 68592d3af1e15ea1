/*
 * Checks AES-256 in ECB mode with PKCS#7 padding, strict Base64 and the random byte source. Known
 * answers from published vectors come first, then round trips and input that has to be refused. A
 * refusal is an empty optional, which differs from a result of no bytes, so the tests compare with
 * std::nullopt and not with an empty buffer. The key and blocks shared by the cipher tests are
 * built once from hex text.
 */
#include "platform/Crypto.h"

#include <gtest/gtest.h>

namespace {

using Platform::Crypto;

// Takes two digits at a time; an odd digit at the end is ignored. std::stoi throws when a pair
// does not start with a hex digit, so a badly mistyped constant stops the program early.
Crypto::Bytes FromHex(std::string_view hex)
{
    Crypto::Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

Crypto::Bytes FromText(std::string_view text) { return {text.begin(), text.end()}; }

// NIST SP 800-38A, F.1.5 ECB-AES256.Encrypt.
const Crypto::Bytes kNistKey = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const Crypto::Bytes kNistPlain = FromHex(
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e5130c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
const Crypto::Bytes kNistCipher = FromHex(
    "f3eed1bdb5d2a03c064b5a7e3db181f8591ccb10d410ed26dc5ba74a31362870b6ed21b99ca6f4f9f153e7b1beafed1d23304b7a39f9f3ff067d8d8f9e24ecc7");

TEST(CryptoTest, EncryptsThePublishedVectors)
{
    const auto cipher = Crypto::Aes256EcbEncrypt(kNistKey, kNistPlain);
    ASSERT_TRUE(cipher);
    // Whole blocks still get a full block of padding.
    ASSERT_EQ(cipher->size(), kNistPlain.size() + 16);
    // Only the first 64 bytes are compared, as the vectors cover four blocks and know nothing of
    // the padding block after them.
    EXPECT_EQ(Crypto::Bytes(cipher->begin(), cipher->begin() + 64), kNistCipher);

    // FIPS-197 appendix C.3.
    const auto fips = Crypto::Aes256EcbEncrypt(FromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f"),
        FromHex("00112233445566778899aabbccddeeff"));
    ASSERT_TRUE(fips);
    EXPECT_EQ(Crypto::Bytes(fips->begin(), fips->begin() + 16), FromHex("8ea2b7ca516745bfeafc49904b496089"));
}

TEST(CryptoTest, DecryptsThePublishedVectors)
{
    // The vectors' blocks followed by the enciphered padding block.
    Crypto::Bytes cipher = kNistCipher;
    // Sixteen zero bytes encipher to two blocks, the second holding nothing but padding. ECB
    // enciphers each block by itself, so that second block is a valid ending for any whole-block
    // text under the same key.
    const auto padded = Crypto::Aes256EcbEncrypt(kNistKey, Crypto::Bytes(16, 0));
    ASSERT_TRUE(padded);
    cipher.insert(cipher.end(), padded->begin() + 16, padded->end());
    EXPECT_EQ(Crypto::Aes256EcbDecrypt(kNistKey, cipher), kNistPlain);
}

TEST(CryptoTest, PaddingFillsTheLastBlock)
{
    for (std::size_t length : {0u, 1u, 15u, 16u, 17u, 100u}) {
        const Crypto::Bytes plain(length, 0x61);
        const auto cipher = Crypto::Aes256EcbEncrypt(kNistKey, plain);
        ASSERT_TRUE(cipher);
        // Padding adds at least one byte: 15 bytes give 16, while 16 and 17 both give 32, and even
        // an empty text gives 16.
        EXPECT_EQ(cipher->size(), (length / 16 + 1) * 16) << length;
        EXPECT_EQ(Crypto::Aes256EcbDecrypt(kNistKey, *cipher), plain) << length;
    }
}

TEST(CryptoTest, RefusesWhatCannotBeDeciphered)
{
    // The first vector block alone deciphers to a last byte of 0x2a, which is no PKCS#7 padding.
    EXPECT_EQ(Crypto::Aes256EcbDecrypt(kNistKey, Crypto::Bytes(kNistCipher.begin(), kNistCipher.begin() + 16)), std::nullopt);
    EXPECT_EQ(Crypto::Aes256EcbDecrypt(kNistKey, Crypto::Bytes(15, 0)), std::nullopt);
    // An empty text enciphers to one block, so input without any block cannot have come from the
    // encryption.
    EXPECT_EQ(Crypto::Aes256EcbDecrypt(kNistKey, Crypto::Bytes{}), std::nullopt);
    // Whole blocks whose last bytes are not n times n: only the second is padding.
    for (const auto& [ending, accepted] : {std::pair{Crypto::Bytes{0x01, 0x02}, false}, std::pair{Crypto::Bytes{0x02, 0x02}, true}}) {
        // Thirty bytes and the two of the ending fill two blocks exactly, which puts the ending
        // where padding would be.
        Crypto::Bytes plain(30, 0x61);
        plain.insert(plain.end(), ending.begin(), ending.end());
        const auto cipher = Crypto::Aes256EcbEncrypt(kNistKey, plain);
        ASSERT_TRUE(cipher);
        // Encrypt adds a third block of its own padding. Cutting it off makes the ending count as
        // the padding: 02 02 is removed and leaves 30 bytes, while 01 02 claims two bytes of value
        // 2 and has only one.
        const auto deciphered = Crypto::Aes256EcbDecrypt(kNistKey, Crypto::Bytes(cipher->begin(), cipher->begin() + 32));
        EXPECT_EQ(deciphered, accepted ? std::optional(Crypto::Bytes(30, 0x61)) : std::nullopt);
    }
    // One byte short of the 32 that AES-256 needs; both directions must refuse it rather than fill
    // it up.
    const Crypto::Bytes shortKey(31, 1);
    EXPECT_EQ(Crypto::Aes256EcbEncrypt(shortKey, kNistPlain), std::nullopt);
    EXPECT_EQ(Crypto::Aes256EcbDecrypt(shortKey, kNistCipher), std::nullopt);
}

TEST(CryptoTest, Base64MatchesTheRfcVectors)
{
    // RFC 4648, section 10.
    for (const auto& [plain, encoded] : std::initializer_list<std::pair<const char*, const char*>>{
             {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}}) {
        EXPECT_EQ(Crypto::Base64Encode(FromText(plain)), encoded);
        EXPECT_EQ(Crypto::Base64Decode(encoded), FromText(plain)) << encoded;
    }
    // These bits split into 62, 63 and 60, which reaches the last two characters of the alphabet,
    // + and /, that the vectors above do not use.
    EXPECT_EQ(Crypto::Base64Encode(FromHex("fbff")), "+/8=");
}

TEST(CryptoTest, Base64RefusesAnythingElse)
{
    // Besides wrong lengths, white space and misplaced padding, the list has "Zh==" and "Zm9=",
    // whose last character carries bits that no whole byte takes up, and "Zm-_" from the URL
    // alphabet.
    for (const char* text : {"Zm9", "Zm9v\n", " Zm9v", "Zg=a", "Z===", "====", "Zh==", "Zm9=", "Zm9v!A==", "Zm-_", "Zg==Zg=="}) {
        EXPECT_EQ(Crypto::Base64Decode(text), std::nullopt) << text;
    }
}

// The system gives a few hundred bytes at a call; any count comes whole, and not twice alike.
TEST(CryptoTest, RandomBytesComeInAnyCount)
{
    for (const std::size_t count : {std::size_t{0}, std::size_t{16}, std::size_t{256}, std::size_t{257}, std::size_t{1000}}) {
        const auto first = Crypto::RandomBytes(count);
        const auto second = Crypto::RandomBytes(count);
        ASSERT_TRUE(first && second) << count;
        EXPECT_EQ(first->size(), count);
        // Two empty results are bound to be equal, so difference is asked only from 16 bytes on,
        // where a chance match is out of the question.
        if (count >= 16) {
            EXPECT_NE(*first, *second) << count;
        }
    }
}

} // namespace
