/*
 * Wraps OpenSSL's EVP and random functions so that a failure comes back as nullopt. Both AES
 * directions share RunAes256Ecb, which makes a context of its own for each call, so calls share no
 * state here. Base64 decoding checks the text with Base64Value before OpenSSL reads it.
 */
#include "platform/Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <memory>

namespace Platform {

namespace {
struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

std::optional<Crypto::Bytes> RunAes256Ecb(std::span<const std::uint8_t> key, std::span<const std::uint8_t> input, bool encrypt)
{
    // OpenSSL counts in int, and the margin of 32 keeps the padded output countable as well.
    if (key.size() != Crypto::kAes256KeySize || input.size() > static_cast<std::size_t>(INT_MAX) - 32)
        return std::nullopt;
    // Empty input can be encrypted, giving one block of padding, but a cipher text has at least
    // that block.
    if (!encrypt && (input.empty() || input.size() % 16 != 0))
        return std::nullopt;
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_256_ecb(), nullptr, key.data(), nullptr, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // One spare block holds the padding: 20 bytes become 32, within the 36 reserved here.
    Crypto::Bytes output(input.size() + 16);
    int written = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
        return std::nullopt;
    int finalWritten = 0;
    // When decrypting, this step checks the padding, so a wrong key is noticed here if at all.
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &finalWritten) != 1)
        return std::nullopt;
    output.resize(static_cast<std::size_t>(written + finalWritten));
    return output;
}

int Base64Value(char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
} // namespace

std::optional<Crypto::Bytes> Crypto::Aes256EcbEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> plain)
{
    return RunAes256Ecb(key, plain, true);
}

std::optional<Crypto::Bytes> Crypto::Aes256EcbDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> cipher)
{
    return RunAes256Ecb(key, cipher, false);
}

std::string Crypto::Base64Encode(std::span<const std::uint8_t> bytes)
{
    // Four characters for every three bytes begun: 4 bytes give 8 characters. EVP_EncodeBlock also
    // writes a closing zero, which lands on the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    if (!bytes.empty()) {
        const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
        text.resize(static_cast<std::size_t>(written));
    }
    return text;
}

std::optional<Crypto::Bytes> Crypto::Base64Decode(std::string_view text)
{
    // OpenSSL's decoder skips white space and is loose about padding, so the form is checked here first.
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::size_t padding = 0;
    // At most two are counted, so a third '=' meets the alphabet check below and is refused.
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=')
        ++padding;
    for (std::size_t i = 0; i + padding < text.size(); ++i)
        if (Base64Value(text[i]) < 0)
            return std::nullopt;
    if (text.empty())
        return Bytes{};
    // The bits that padding leaves over must be zero, or two texts would decode to the same bytes.
    const int lastValue = Base64Value(text[text.size() - 1 - padding]);
    // "QQ==" passes, as Q is 16 and its low four bits are zero; "QR==" ends in 17 and is refused.
    if ((padding == 1 && (lastValue & 0x03) != 0) || (padding == 2 && (lastValue & 0x0F) != 0))
        return std::nullopt;
    Bytes bytes(text.size() / 4 * 3);
    const int written = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (written < 0 || static_cast<std::size_t>(written) != bytes.size())
        return std::nullopt;
    // EVP_DecodeBlock counts padding as zero bytes: "QQ==" yields 3, of which 1 is real.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::optional<Crypto::Bytes> Crypto::RandomBytes(std::size_t count)
{
    Bytes bytes(count);
    if (count > static_cast<std::size_t>(INT_MAX) || RAND_bytes(bytes.data(), static_cast<int>(count)) != 1)
        return std::nullopt;
    return bytes;
}

} // namespace Platform
