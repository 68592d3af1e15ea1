#pragma once

#include "engine/Rect.h"
#include "engine/Vector2.h"

// Facts about the display the game runs on, read from the runtime's screen.
// The density, the dpi, the tablet decision and the swipe threshold are read
// once for the run (a later change of the display is not seen); the size and
// the safe area follow the screen. Where the system could not tell, the
// fallbacks hold for the run: density 1, dpi 0, not a large diagonal (and the
// swipe threshold then goes by the screen height).
class DeviceInfo {
public:
    // Diagonals of at least this many inches count as tablets.
    static constexpr float kLargeDiagonalInches = 6.5f;

    // Pixels.
    static Engine::Vector2 screenSize();
    // The safe area as fractions of the screen: x, y (from the bottom), width, height.
    static Engine::Rect screenSafeRect();
    // The scale of one density-independent pixel.
    static float density();
    static float screenScaleFactor() { return density(); }
    // The mean of the horizontal and vertical dots per inch.
    static float dpi();
    static bool isLargeDiagonal();
    static bool isTablet() { return isLargeDiagonal(); }
    // Pixels a touch must travel to count as a swipe: 0.16 inch, or 3 % of the screen height without a usable dpi.
    static float swipeOffsetThreshold();
    static void OpenAppSettings() {}
};
