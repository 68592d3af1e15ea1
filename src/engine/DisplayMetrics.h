#pragma once

namespace Engine {

// What the system says about the display's pixels: the scale of one
// density-independent pixel and the physical dots per inch on each axis.
struct DisplayMetrics {
    float density = 1.0f;
    float xdpi = 0.0f;
    float ydpi = 0.0f;

    bool operator==(const DisplayMetrics&) const = default;
};

} // namespace Engine
