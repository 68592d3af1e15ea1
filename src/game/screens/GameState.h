#pragma once

#include <cstdint>

// The coarse state of the application, chosen once at start-up: it picks the first screen.
enum class GameState : std::int32_t { Undefined = 0, MainMenu = 1, Gameplay = 2 };
