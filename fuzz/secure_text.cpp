// Feeds arbitrary bytes to the encrypted preference store's decoding chain
// (Base64, then AES-256-ECB with PKCS#7 padding, then the value texts), under
// AddressSanitizer and UndefinedBehaviorSanitizer (clang's libFuzzer). Read as a
// stored value, the bytes must be refused unless they are exactly what the writer
// makes of the text they decode to; read as a text, they must come back through
// the writer and the reader unchanged; every value text reads back to its value.

#include "game/progress/SecureText.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// Any 32 bytes do; the seeds under fuzz/corpus/secure_text/ are enciphered with these.
constexpr std::string_view kKey = "fuzz-key-0123456789abcdefghijklm";
const std::array<std::uint8_t, 32> kKeyBytes = [] {
    std::array<std::uint8_t, 32> bytes{};
    std::memcpy(bytes.data(), kKey.data(), bytes.size());
    return bytes;
}();

// The stored int form by hand: an optional minus and at least one digit, within int32.
bool IsIntText(std::string_view text)
{
    std::size_t at = !text.empty() && text.front() == '-' ? 1 : 0;
    if (at == text.size())
        return false;
    std::int64_t value = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9')
            return false;
        value = std::min<std::int64_t>(value * 10 + (text[at] - '0'), std::int64_t(1) << 40);
    }
    const std::int64_t limit = text.front() == '-' ? -std::int64_t(std::numeric_limits<std::int32_t>::min())
                                                   : std::numeric_limits<std::int32_t>::max();
    return value <= limit;
}

bool SameFloat(float a, float b) { return std::isnan(a) ? std::isnan(b) : std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// A value text read as each kind: what is taken reads back the same through the writer.
void CheckValueText(std::string_view text)
{
    const auto number = SecureText::ReadInt(text);
    Require(number.has_value() == IsIntText(text));
    if (number)
        Require(SecureText::ReadInt(SecureText::IntText(*number)) == number);
    if (const auto real = SecureText::ReadFloat(text)) {
        const auto back = SecureText::ReadFloat(SecureText::FloatText(*real));
        Require(back && SameFloat(*back, *real));
    }
    const bool flag = SecureText::ReadBool(text);
    Require(flag == (text.size() == 4 && (text[0] | 0x20) == 't' && (text[1] | 0x20) == 'r' && (text[2] | 0x20) == 'u'
                     && (text[3] | 0x20) == 'e'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // As a stored value: only the writer's own form decodes.
    if (const auto text = SecureText::Decrypt(kKeyBytes, bytes)) {
        Require(SecureText::Encrypt(kKeyBytes, *text) == bytes);
        CheckValueText(*text);
    }

    // As a text: whole blocks with at least one byte of padding, in Base64, and back.
    const std::string stored = SecureText::Encrypt(kKeyBytes, bytes);
    Require(stored.size() == ((size / 16 + 1) * 16 + 2) / 3 * 4);
    Require(SecureText::Decrypt(kKeyBytes, stored) == std::string(bytes));
    CheckValueText(bytes);

    // No key, nothing either way.
    Require(SecureText::Encrypt(std::span(kKeyBytes).first(31), bytes).empty());
    Require(!SecureText::Decrypt(std::span(kKeyBytes).first(31), stored));

    // Every value's text reads back to it.
    if (size >= 4) {
        std::int32_t number = 0;
        std::memcpy(&number, data, sizeof(number));
        Require(SecureText::ReadInt(SecureText::IntText(number)) == number);
        const float real = std::bit_cast<float>(number);
        const auto back = SecureText::ReadFloat(SecureText::FloatText(real));
        Require(back && SameFloat(*back, real));
    }
    Require(SecureText::ReadBool(SecureText::BoolText(size % 2 == 0)) == (size % 2 == 0));
    return 0;
}
