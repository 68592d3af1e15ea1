#include "game/progress/SecurePrefs.h"

#include "engine/PlayerPrefs.h"
#include "game/progress/SecurePrefsSettings.h"
#include "game/ui/Log.h"
#include "platform/Crypto.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {
std::optional<std::vector<std::uint8_t>> ConfiguredKey()
{
    const std::string& key = SecurePrefsSettings::Instance().key();
    if (key.size() != Platform::Crypto::kAes256KeySize) {
        static bool reported = false;
        if (!reported)
            Log::Error("SecurePrefs: the configured key is not 32 bytes long; encrypted entries are unavailable");
        reported = true;
        return std::nullopt;
    }
    return SecurePrefs::StringToUTF8ByteArray(key);
}

std::string StoredValue(std::string_view name)
{
    const std::string storedName = SecurePrefs::Encrypt(name);
    if (storedName.empty())
        return {};
    return Engine::PlayerPrefs::GetString(storedName);
}

std::optional<std::string> DecryptedValue(std::string_view name)
{
    const std::string stored = StoredValue(name);
    if (stored.empty())
        return std::nullopt;
    return SecurePrefs::Decrypt(stored);
}

template <class Number>
std::optional<Number> ParseNumber(std::string_view text)
{
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y)); });
}
} // namespace

std::vector<std::uint8_t> SecurePrefs::StringToUTF8ByteArray(std::string_view text)
{
    return {text.begin(), text.end()};
}

std::string SecurePrefs::UTF8ByteArrayToString(const std::vector<std::uint8_t>& bytes)
{
    return {bytes.begin(), bytes.end()};
}

std::string SecurePrefs::Encrypt(std::string_view text)
{
    const auto key = ConfiguredKey();
    if (!key)
        return {};
    const auto plain = StringToUTF8ByteArray(text);
    const auto cipher = Platform::Crypto::Aes256EcbEncrypt(*key, plain);
    return cipher ? Platform::Crypto::Base64Encode(*cipher) : std::string();
}

std::optional<std::string> SecurePrefs::Decrypt(std::string_view text)
{
    const auto key = ConfiguredKey();
    if (!key)
        return std::nullopt;
    const auto cipher = Platform::Crypto::Base64Decode(text);
    if (!cipher)
        return std::nullopt;
    const auto plain = Platform::Crypto::Aes256EcbDecrypt(*key, *cipher);
    if (!plain)
        return std::nullopt;
    return UTF8ByteArrayToString(*plain);
}

void SecurePrefs::SetString(std::string_view name, std::string_view value)
{
    const std::string storedName = Encrypt(name);
    const std::string storedValue = Encrypt(value);
    if (storedName.empty() || storedValue.empty())
        return;
    Engine::PlayerPrefs::SetString(storedName, storedValue);
}

void SecurePrefs::SetInt(std::string_view name, std::int32_t value) { SetString(name, std::to_string(value)); }

void SecurePrefs::SetFloat(std::string_view name, float value)
{
    // Shortest text that reads back to the same float.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    SetString(name, std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

void SecurePrefs::SetBool(std::string_view name, bool value) { SetString(name, value ? "True" : "False"); }

std::string SecurePrefs::GetString(std::string_view name) { return DecryptedValue(name).value_or(std::string()); }

std::int32_t SecurePrefs::GetInt(std::string_view name)
{
    const auto text = DecryptedValue(name);
    if (!text)
        return 0;
    // The stored form allows a leading minus only; from_chars refuses '+' already.
    return ParseNumber<std::int32_t>(*text).value_or(0);
}

float SecurePrefs::GetFloat(std::string_view name)
{
    const auto text = DecryptedValue(name);
    if (!text)
        return 0.0f;
    return ParseNumber<float>(*text).value_or(0.0f);
}

bool SecurePrefs::GetBool(std::string_view name)
{
    const auto text = DecryptedValue(name);
    return text && EqualsIgnoringCase(*text, "True");
}

bool SecurePrefs::HasKey(std::string_view name)
{
    const std::string storedName = Encrypt(name);
    return !storedName.empty() && Engine::PlayerPrefs::HasKey(storedName);
}

void SecurePrefs::DeleteKey(std::string_view name)
{
    const std::string storedName = Encrypt(name);
    if (!storedName.empty())
        Engine::PlayerPrefs::DeleteKey(storedName);
}

void SecurePrefs::DeleteAll() { Engine::PlayerPrefs::DeleteAll(); }

bool SecurePrefs::Save() { return Engine::PlayerPrefs::Save(); }
