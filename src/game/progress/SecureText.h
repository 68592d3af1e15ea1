#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The stored form of one encrypted preference text (its UTF-8 bytes enciphered with
// AES-256-ECB and PKCS#7 padding, then standard Base64) and the value texts it holds.
// It needs no preference store and no settings, so the decoding chain can be checked
// on its own.
class SecureText {
public:
    using Key = std::span<const std::uint8_t>;

    // Empty when the key is not 32 bytes.
    static std::string Encrypt(Key key, std::string_view text);
    // Only what Encrypt writes: nullopt for text that is not Base64, not whole blocks or
    // not padded right, and for a key that is not 32 bytes.
    static std::optional<std::string> Decrypt(Key key, std::string_view stored);

    // An int32 as its decimal text, a bool as "True" or "False", a float as the shortest
    // text that reads back to the same value.
    static std::string IntText(std::int32_t value);
    static std::string BoolText(bool value);
    static std::string FloatText(float value);
    // An optional minus sign and digits that fit.
    static std::optional<std::int32_t> ReadInt(std::string_view text);
    static std::optional<float> ReadFloat(std::string_view text);
    // "True" in any case.
    static bool ReadBool(std::string_view text);
};
