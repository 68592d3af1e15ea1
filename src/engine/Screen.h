#pragma once

#include "engine/DisplayMetrics.h"
#include "engine/Rect.h"

#include <optional>

namespace Engine {

// The display the game draws on, in pixels. The safe area is the part not
// covered by notches and system bars, in the same y-up pixel space. The
// metrics are what the front end could learn of the physical display; none
// when the system would not say.
class Screen {
public:
    int width() const { return _width; }
    int height() const { return _height; }
    Rect safeArea() const { return _safeArea; }

    // Resizing resets the safe area to the whole screen.
    void SetSize(int width, int height);
    void SetSafeArea(Rect area);
    const std::optional<DisplayMetrics>& metrics() const { return _metrics; }
    void SetMetrics(std::optional<DisplayMetrics> metrics) { _metrics = metrics; }
    // How much larger the player wants text than it is written (1: as written);
    // labels that follow it draw and measure at their size times this.
    // Label::ScaleText changes it and lays the labels out again.
    float textScale() const { return _textScale; }
    void SetTextScale(float scale);

private:
    int _width = 1220;
    int _height = 2640;
    std::optional<DisplayMetrics> _metrics;
    Rect _safeArea{0, 0, 1220, 2640};
    float _textScale = 1.0f;
};

} // namespace Engine
