#pragma once

#include "engine/Color.h"

#include <string>

namespace Engine {

// A piece of a label's text in one colour. Untinted runs take the label's
// colour; tinted ones come from a rich-text colour tag.
struct TextRun {
    std::string text;
    Color color = Color::White();
    bool tinted = false;
    // Laid-out runs only: left edge from the line's start, and width.
    float x = 0.0f;
    float width = 0.0f;

    bool operator==(const TextRun&) const = default;
};

} // namespace Engine
