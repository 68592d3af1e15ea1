/*
 * Converts texts to enciphered Base64 and back, and numbers and booleans to their value texts and
 * back. Decrypt undoes the steps of Encrypt in reverse order and stops at the first that fails. No
 * state is held; the key comes with each call.
 */
#include "game/progress/SecureText.h"

#include "platform/Crypto.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

namespace {
// The whole text must be used up: "12" gives 12, "12a" stops at the letter and is refused, and
// "99999999999" does not fit an int32. Leading spaces are refused too, and the locale plays no
// part.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text)
{
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}
} // namespace

std::string SecureText::Encrypt(Key key, std::string_view text)
{
    const std::vector<std::uint8_t> plain(text.begin(), text.end());
    const auto cipher = Platform::Crypto::Aes256EcbEncrypt(key, plain);
    return cipher ? Platform::Crypto::Base64Encode(*cipher) : std::string();
}

std::optional<std::string> SecureText::Decrypt(Key key, std::string_view stored)
{
    const auto cipher = Platform::Crypto::Base64Decode(stored);
    if (!cipher)
        return std::nullopt;
    const auto plain = Platform::Crypto::Aes256EcbDecrypt(key, *cipher);
    if (!plain)
        return std::nullopt;
    return std::string(plain->begin(), plain->end());
}

std::string SecureText::IntText(std::int32_t value) { return std::to_string(value); }

std::string SecureText::BoolText(bool value) { return value ? "True" : "False"; }

std::string SecureText::FloatText(float value)
{
    // The shortest form of a float, such as -1.1754944e-38, stays well below 32 characters.
    // to_chars adds no terminator, so the length comes from result.ptr.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

// from_chars refuses a '+' already, as the stored form does.
std::optional<std::int32_t> SecureText::ReadInt(std::string_view text) { return ParseNumber<std::int32_t>(text); }

std::optional<float> SecureText::ReadFloat(std::string_view text) { return ParseNumber<float>(text); }

bool SecureText::ReadBool(std::string_view text)
{
    constexpr std::string_view kTrue = "True";
    // The size test comes first because equal reads kTrue for as long as text runs.
    return text.size() == kTrue.size() && std::equal(text.begin(), text.end(), kTrue.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
