/*
 * Converts between Color's float channels and hex text, going through one byte per channel in both
 * directions.
 */
#include "engine/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Engine {

namespace {
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Clamping comes first so that an out-of-range channel cannot wrap in the byte; 0.5 scales to
// 127.5 and rounds to 128.
std::uint8_t ToByte(float channel)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}
} // namespace

std::optional<Color> Color::FromHex(std::string_view hex)
{
    if (!hex.empty() && hex.front() == '#')
        hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8)
        return std::nullopt;
    // Alpha starts at 255, so six digits give an opaque colour.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]);
        const int low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::string Color::ToHex() const
{
    // Exactly fits '#', eight digits and the terminating zero.
    char text[10];
    std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", ToByte(r), ToByte(g), ToByte(b), ToByte(a));
    return text;
}

} // namespace Engine
