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
    // ExitStatus::kNormal once the first scene is up; otherwise the status to end
    // with, as there is nothing to show (it has logged why).
    using SceneBuilder = std::function<int(AppSession&)>;

    // Opens the window, builds the first scene and runs until the window closes,
    // a quit signal arrives or the game cannot start, keeping the player's files in
    // `dataDir` (none: nothing is kept); returns the exit status. Without a display it
    // says so in one line: the game cannot start.
    static int Run(const LaunchOptions& options, const std::optional<std::filesystem::path>& dataDir, const SceneBuilder& buildScene);
};
