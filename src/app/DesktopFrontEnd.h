#pragma once

#include "app/LaunchOptions.h"

#include <filesystem>
#include <functional>
#include <optional>

class AppSession;

// The game in a desktop window: a phone-shaped, resizable SDL window, real
// time, the mouse as the finger, the keyboard's letters, arrows and Escape
// (back), the sound device, and frames paced to the target frame rate.
class DesktopFrontEnd {
public:
    // False when there is nothing to show (it has logged why).
    using SceneBuilder = std::function<bool(AppSession&)>;

    // Opens the window, builds the first scene and runs until the window
    // closes or a quit signal arrives, keeping the player's files in `dataDir`
    // (none: nothing is kept). Without a display it says so in one line and
    // returns 3; a scene that cannot be built returns 2.
    static int Run(const LaunchOptions& options, const std::optional<std::filesystem::path>& dataDir, const SceneBuilder& buildScene);
};
