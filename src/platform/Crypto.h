#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The cipher, codec and random source the game's encrypted preferences rely on: OpenSSL's block
// cipher and Base64, and the system's random source.
class Crypto {
public:
    using Bytes = std::vector<std::uint8_t>;

    static constexpr std::size_t kAes256KeySize = 32;

    // AES-256 in ECB mode with PKCS#7 padding. nullopt when the key is not 32 bytes,
    // or (decrypting) when the input is not whole blocks or its padding is wrong.
    static std::optional<Bytes> Aes256EcbEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> plain);
    static std::optional<Bytes> Aes256EcbDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> cipher);

    // Standard Base64 with '=' padding and no line breaks.
    static std::string Base64Encode(std::span<const std::uint8_t> bytes);
    // nullopt for anything that is not exactly that form (stray characters, bad padding, wrong length).
    static std::optional<Bytes> Base64Decode(std::string_view text);

    // Bytes from the system's cryptographic random source; nullopt when it cannot give them.
    static std::optional<Bytes> RandomBytes(std::size_t count);
};

} // namespace Platform
