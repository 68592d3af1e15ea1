/*
 * Numbers the screens, with zero meaning none, and declares their names.
 */
#pragma once

#include <cstdint>
#include <string_view>

enum class GameScreen : std::int32_t { Undefined = 0, Main = 1, Game = 2 };

std::string_view NameOf(GameScreen screen);
