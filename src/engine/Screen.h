#pragma once

#include "engine/Rect.h"

namespace Engine {

// The display the game draws on, in pixels. The safe area is the part not
// covered by notches and system bars, in the same y-up pixel space.
class Screen {
public:
    int width() const { return _width; }
    int height() const { return _height; }
    float dpi() const { return _dpi; }
    Rect safeArea() const { return _safeArea; }

    // Resizing resets the safe area to the whole screen.
    void SetSize(int width, int height);
    void SetSafeArea(Rect area);
    void SetDpi(float dpi) { _dpi = dpi; }

private:
    int _width = 1220;
    int _height = 2640;
    float _dpi = 420.0f;
    Rect _safeArea{0, 0, 1220, 2640};
};

} // namespace Engine
