#pragma once

#include "engine/Color.h"

// The phone both front ends imitate: a portrait screen and the colour behind
// everything drawn on it.
struct PhoneScreen {
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 1170;
    static constexpr Engine::Color kBackground{0.965f, 0.941f, 0.894f}; // warm paper
};
