#pragma once

#include "engine/ui/TextRun.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Splits text with colour tags (<color=#ffbd15>gold</color>, nestable, also
// #rrggbbaa) into runs. A tag that is not understood stays as plain text.
class RichText {
public:
    static std::vector<TextRun> Parse(std::string_view text);
    // The text without its tags, as it is drawn.
    static std::string Strip(std::string_view text);
};

} // namespace Engine
