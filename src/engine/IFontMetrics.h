#pragma once

#include <string_view>

namespace Engine {

// Measures text so that layout is the same with or without a window. `font`
// names a font asset; empty means the default font.
class IFontMetrics {
public:
    virtual ~IFontMetrics() = default;
    // Width of one line of UTF-8 text (no rich-text tags) at `size` units.
    virtual float MeasureWidth(std::string_view font, std::string_view text, float size) const = 0;
    // Distance between baselines of consecutive lines at `size` units.
    virtual float LineHeight(std::string_view font, float size) const = 0;
};

} // namespace Engine
