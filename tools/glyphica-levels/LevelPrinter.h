#pragma once

#include "game/puzzle/model/GlyphicaLevel.h"

#include <string>

// A level as text: the starting grid under its column clues with the row clues
// beside it, then the solution and the locks.
class LevelPrinter {
public:
    static std::string Print(int number, const GlyphicaLevel& level);
};
