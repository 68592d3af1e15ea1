#pragma once

#include "engine/Vector2.h"
#include "engine/ui/TextRun.h"

#include <vector>

namespace Engine {

// One laid-out line of a label, in the label's local space: `origin` is the
// top-left corner of the line's box, which is one line height tall.
struct TextLine {
    std::vector<TextRun> runs;
    Vector2 origin;
    float width = 0.0f;
};

} // namespace Engine
