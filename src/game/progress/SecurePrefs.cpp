/*
 * Stores preference entries in Engine::PlayerPrefs with both name and value enciphered. The typed
 * setters turn a value into text and go through SetString; the getters encipher the name again to
 * find the entry, then decipher and parse what it holds. The key is read from SecurePrefsSettings
 * at each use, and a key of the wrong length makes Encrypt return an empty string, which the code
 * here treats as no entry, so nothing is written or looked up.
 */
#include "game/progress/SecurePrefs.h"

#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "game/progress/SecurePrefsSettings.h"
#include "game/progress/SecureText.h"
#include "game/ui/log/Log.h"
#include "platform/Crypto.h"

namespace {
// Said once a run.
struct UnusableKeyReported {
    bool reported = false;
};

std::optional<std::vector<std::uint8_t>> ConfiguredKey()
{
    const std::string& key = SecurePrefsSettings::Instance().key();
    // size() counts bytes, not characters: 32 characters of which one takes two bytes in UTF-8
    // make 33 and are refused.
    if (key.size() != Platform::Crypto::kAes256KeySize) {
        // The flag sits in the current runtime's services, so a runtime must exist by the time a
        // bad key is met.
        bool& reported = Engine::Runtime::Current().services().Get<UnusableKeyReported>().reported;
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
    return key ? SecureText::Encrypt(*key, text) : std::string();
}

std::optional<std::string> SecurePrefs::Decrypt(std::string_view text)
{
    const auto key = ConfiguredKey();
    return key ? SecureText::Decrypt(*key, text) : std::nullopt;
}

void SecurePrefs::SetString(std::string_view name, std::string_view value)
{
    const std::string storedName = Encrypt(name);
    const std::string storedValue = Encrypt(value);
    // PKCS#7 pads even an empty text to a full block, so an empty result means an unusable key,
    // not an empty value.
    if (storedName.empty() || storedValue.empty())
        return;
    Engine::PlayerPrefs::SetString(storedName, storedValue);
}

void SecurePrefs::SetInt(std::string_view name, std::int32_t value) { SetString(name, SecureText::IntText(value)); }

void SecurePrefs::SetFloat(std::string_view name, float value) { SetString(name, SecureText::FloatText(value)); }

void SecurePrefs::SetBool(std::string_view name, bool value) { SetString(name, SecureText::BoolText(value)); }

std::string SecurePrefs::GetString(std::string_view name) { return DecryptedValue(name).value_or(std::string()); }

std::int32_t SecurePrefs::GetInt(std::string_view name)
{
    const auto text = DecryptedValue(name);
    // A missing entry and one that does not parse both give 0; HasKey tells a missing entry from a
    // stored 0.
    return text ? SecureText::ReadInt(*text).value_or(0) : 0;
}

float SecurePrefs::GetFloat(std::string_view name)
{
    const auto text = DecryptedValue(name);
    return text ? SecureText::ReadFloat(*text).value_or(0.0f) : 0.0f;
}

bool SecurePrefs::GetBool(std::string_view name)
{
    const auto text = DecryptedValue(name);
    return text && SecureText::ReadBool(*text);
}

bool SecurePrefs::HasKey(std::string_view name)
{
    // Checks the name alone, so an entry whose value no longer deciphers still counts as present.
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
