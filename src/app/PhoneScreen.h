#pragma once

#include "engine/Color.h"
#include "engine/DisplayMetrics.h"
#include "game/puzzle/BoardTheme.h"

// The phone both front ends imitate: a portrait screen and the colour behind
// everything drawn on it. Headless, its display facts are those of a 5.4-inch
// phone of this resolution.
struct PhoneScreen {
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 1170;
    static constexpr Engine::DisplayMetrics kMetrics{1.5f, 240.0f, 240.0f};
    // The look's paper (BoardTheme), read once the runtime is up.
    static Engine::Color Background() { return BoardTheme::Instance().paper; }
};
