#pragma once

namespace Engine {

// Where content sits in a box: rows from the top, columns from the left.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

} // namespace Engine
