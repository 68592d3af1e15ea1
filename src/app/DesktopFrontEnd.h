#pragma once

#include "app/LaunchOptions.h"

#include <functional>

namespace Engine {
class Runtime;
}

// The game in a desktop window: a phone-shaped, resizable SDL window, real
// time, the mouse as the finger, the keyboard's letters, arrows and Escape
// (back), the sound device, and frames paced to the target frame rate.
class DesktopFrontEnd {
public:
    using SceneBuilder = std::function<void(Engine::Runtime&)>;

    // Opens the window, builds the first scene and runs until the window
    // closes. Without a display it says so in one line and returns non-zero.
    static int Run(const LaunchOptions& options, const SceneBuilder& buildScene);
};
