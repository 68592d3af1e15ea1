#include "platform/Crypto.h"

// The block cipher alone: EVP would first load OpenSSL's provider tables, which
// cost a start-up a few milliseconds and 2 MB of memory for one cipher.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/aes.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <sys/random.h>

#include <algorithm>
#include <climits>

namespace Platform {

namespace {
constexpr std::size_t kBlock = AES_BLOCK_SIZE;

std::optional<Crypto::Bytes> RunAes256Ecb(std::span<const std::uint8_t> key, std::span<const std::uint8_t> input, bool encrypt)
{
    if (key.size() != Crypto::kAes256KeySize || input.size() > static_cast<std::size_t>(INT_MAX) - 32)
        return std::nullopt;
    if (!encrypt && (input.empty() || input.size() % kBlock != 0))
        return std::nullopt;
    AES_KEY schedule;
    const int keyBits = static_cast<int>(key.size() * 8);
    if ((encrypt ? AES_set_encrypt_key(key.data(), keyBits, &schedule) : AES_set_decrypt_key(key.data(), keyBits, &schedule)) != 0)
        return std::nullopt;
    // PKCS#7: one to sixteen bytes, each the count, a whole block when the input fills its last.
    Crypto::Bytes output(input.begin(), input.end());
    if (encrypt)
        output.resize((input.size() / kBlock + 1) * kBlock, static_cast<std::uint8_t>(kBlock - input.size() % kBlock));
    for (std::size_t at = 0; at < output.size(); at += kBlock)
        AES_ecb_encrypt(output.data() + at, output.data() + at, &schedule, encrypt ? AES_ENCRYPT : AES_DECRYPT);
    OPENSSL_cleanse(&schedule, sizeof schedule);
    if (encrypt)
        return output;
    const std::size_t padding = output.back();
    if (padding < 1 || padding > kBlock)
        return std::nullopt;
    for (std::size_t i = output.size() - padding; i < output.size(); ++i)
        if (output[i] != padding)
            return std::nullopt;
    output.resize(output.size() - padding);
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
    // The system's generator (the kernel's; the browser's in the web build), which
    // OpenSSL's would only seed from. It gives 256 bytes at most a call.
    constexpr std::size_t kMostAtOnce = 256;
    Bytes bytes(count);
    for (std::size_t filled = 0; filled < count;) {
        const std::size_t part = std::min(kMostAtOnce, count - filled);
        if (getentropy(bytes.data() + filled, part) != 0)
            return std::nullopt;
        filled += part;
    }
    return bytes;
}

} // namespace Platform
