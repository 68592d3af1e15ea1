#pragma once

// The game's haptic cues.
enum class Haptic {
    Undefined = 0,
    Light = 1,
    Medium = 2,
    Heavy = 3,
    Success = 4,
    Warning = 5,
    Error = 6,
};
