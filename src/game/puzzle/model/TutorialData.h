#pragma once

#include "game/core/ScriptableSingleton.h"
#include "game/puzzle/model/TutorialState.h"

#include <string>
#include <vector>

class PuzzleModel;

// The first level's lesson as data: the cells its typing steps (1 to 5) have the
// player type, one key at a time, and the cell of the next word its step 7 points
// at. The letters come from the level the lesson runs on, never from here.
class TutorialData : public ScriptableSingleton<TutorialData> {
public:
    // The cell a typing step has the player type; -1 for any other step or a cell
    // outside the grid.
    int TypedCell(const PuzzleModel& model, TutorialState state) const;
    // The cell step 7 points at; -1 when outside the grid.
    int TappedCell(const PuzzleModel& model) const;
    // The answer of the step's typed cell; empty without one.
    std::string Key(const PuzzleModel& model, TutorialState state) const;
    // The keys a typing step shows: the first step its own alone, each later one the
    // keys of the cells still to type (only its own can be pressed).
    std::string ShownKeys(const PuzzleModel& model, TutorialState state) const;
    // The clue letters the lesson lets show: the first typed cell's, then those of every
    // typed cell, from step 6 on those of every row up to the tapped cell's.
    std::string ClueLetters(const PuzzleModel& model, TutorialState state) const;
    // How many rows, from the top, the lesson shows: the typed cells', and from step 7
    // also the tapped cell's.
    int ShownRows(const PuzzleModel& model, TutorialState state) const;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(TutorialData, _typedCells, _tappedCell)

private:
    std::vector<int> _typedCells{0, 1, 2, 3, 4};
    int _tappedCell = 7;
};
