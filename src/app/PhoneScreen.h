#pragma once

#include "engine/Color.h"
#include "engine/DisplayMetrics.h"

// The phone both front ends imitate: a portrait screen and the colour behind
// everything drawn on it. Headless, its display facts are those of a 5.4-inch
// phone of this resolution.
struct PhoneScreen {
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 1170;
    static constexpr Engine::Color kBackground{0.965f, 0.941f, 0.894f}; // warm paper
    static constexpr Engine::DisplayMetrics kMetrics{1.5f, 240.0f, 240.0f};
};
