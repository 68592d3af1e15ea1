#pragma once

#include "game/puzzle/model/GlyphicaLevel.h"

#include <string>
#include <vector>

// What the check of one shipped level found.
struct LevelReport {
    std::vector<std::string> problems;
    int letterCells = 0;
    int emptyCells = 0;  // letter cells that start empty, locked ones included
    int lockedCells = 0;
    int secrets = 0;
    double sharedMean = 0; // letters an empty cell's column and row clues have in common, on average
    int difficulty = 0;    // the sum of those shared counts over the empty cells
};

// Validates a level as the game will play it and measures how hard its clues are.
class LevelChecker {
public:
    // `tutorial`: the level is level 1, which the guided part of the tutorial is written for.
    static LevelReport Check(const GlyphicaLevel& level, bool tutorial);
    // Cell by cell, the letters its column clue and its row clue have in common (0 off the
    // letter cells); the difficulty figure adds them up over the cells that start empty.
    static std::vector<int> SharedLetters(const GlyphicaLevel& level);
};
