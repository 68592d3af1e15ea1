#pragma once

// The game binary's exit statuses, as the README lists them.
struct ExitStatus {
    static constexpr int kNormal = 0;
    // A headless script line failed.
    static constexpr int kScriptLineFailed = 1;
    // A bad option or argument, or a --board level that does not exist.
    static constexpr int kUsage = 2;
    // The game (or the development entry) cannot start: no display for the window, or its assets cannot be read.
    static constexpr int kCannotStart = 3;
    // The data folder is in use by another running copy of the game.
    static constexpr int kFolderInUse = 4;
};
