/*
 * Estimates text sizes from character count and font size alone: two characters at size 10 measure
 * 12 wide, with a line height of 12.
 */
#include "engine/ApproximateFontMetrics.h"

namespace Engine {

float ApproximateFontMetrics::MeasureWidth(std::string_view, std::string_view text, float size) const
{
    int characters = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) // count code points, not bytes
            ++characters;
    return characters * size * 0.6f;
}

float ApproximateFontMetrics::LineHeight(std::string_view, float size) const { return size * 1.2f; }

} // namespace Engine
