#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Preference entries whose names and values are both enciphered (AES-256-ECB, PKCS#7,
// Base64) with the key of SecurePrefsSettings. ECB keeps a name's cipher the same across
// runs, which is what makes look-up by name possible. Setters do not flush; call Save().
// A stored value that is not Base64, does not decipher or does not parse reads as absent.
class SecurePrefs {
public:
    static void SetString(std::string_view name, std::string_view value);
    static void SetInt(std::string_view name, std::int32_t value);
    static void SetFloat(std::string_view name, float value);
    static void SetBool(std::string_view name, bool value);

    static std::string GetString(std::string_view name);
    static std::int32_t GetInt(std::string_view name);
    static float GetFloat(std::string_view name);
    static bool GetBool(std::string_view name);

    static bool HasKey(std::string_view name);
    static void DeleteKey(std::string_view name);
    // Removes every preference entry, plain ones included.
    static void DeleteAll();
    static bool Save();

    // Empty when the configured key is unusable (logged once).
    static std::string Encrypt(std::string_view text);
    static std::optional<std::string> Decrypt(std::string_view text);

    static std::vector<std::uint8_t> StringToUTF8ByteArray(std::string_view text);
    static std::string UTF8ByteArrayToString(const std::vector<std::uint8_t>& bytes);
};
