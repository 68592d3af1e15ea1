#pragma once

#include "game/puzzle/model/GlyphicaLevel.h"
#include "game/puzzle/model/PuzzleModel.h"
#include "game/puzzle/model/PuzzleModelListener.h"

#include <string>
#include <string_view>
#include <vector>

// One text per character: "HELLO" -> {"H", "E", "L", "L", "O"}.
inline std::vector<std::string> Cells(std::string_view characters)
{
    std::vector<std::string> cells;
    for (const char c : characters)
        cells.emplace_back(1, c);
    return cells;
}

// A level from one character per cell. In `start`: '.' is an open cell ("0"),
// '=' starts solved (the answer itself), '1'-'9' and 'a'-'f' are lock values in
// hexadecimal, and any other character is the puzzle entry as written.
inline GlyphicaLevel MakeLevel(int size, std::string_view answers, std::string_view start,
                               std::vector<std::string> secrets = {}, int seed = 0)
{
    std::vector<std::string> puzzle;
    for (std::size_t k = 0; k < start.size(); ++k) {
        const char c = start[k];
        if (c == '.')
            puzzle.emplace_back("0");
        else if (c == '=')
            puzzle.emplace_back(1, answers[k]);
        else if (c >= '0' && c <= '9')
            puzzle.push_back(std::string(1, c));
        else if (c >= 'a' && c <= 'f')
            puzzle.push_back(std::to_string(10 + (c - 'a')));
        else
            puzzle.emplace_back(1, c);
    }
    return GlyphicaLevel(size, seed, "quote", "author", "description", Cells(answers), puzzle, std::move(secrets));
}

// Writes every event the model reports as one short line.
class RecordingListener : public PuzzleModelListener {
public:
    std::vector<std::string> events;

    void OnLetterTyped(int cellIndex, const std::string& value, bool right) override
    {
        Add("typed " + std::to_string(cellIndex) + " " + value + (right ? " right" : " wrong"));
    }
    void OnSmile() override { Add("smile"); }
    void OnMistake(int row, int column) override { Add("mistake " + std::to_string(row) + "," + std::to_string(column)); }
    void OnCellSolved(int cellIndex, bool animated, float delay) override
    {
        Add("solved " + std::to_string(cellIndex) + (animated ? " animated " + std::to_string(delay).substr(0, 3) : ""));
    }
    void OnCellStateRecorded(int cellIndex) override { Add("recorded " + std::to_string(cellIndex)); }
    void OnSideUnlocked(int cellIndex, LockDirection side, bool) override
    {
        Add("unlocked " + std::to_string(cellIndex) + " side " + std::to_string(static_cast<int>(side)));
    }
    void OnGlee() override { Add("glee"); }
    void OnCellActivated(int requestedIndex) override { Add("activated " + std::to_string(requestedIndex)); }
    void OnLevelSolved() override { Add("level solved"); }

    int Count(std::string_view event) const
    {
        int count = 0;
        for (const std::string& line : events)
            count += line == event ? 1 : 0;
        return count;
    }
    // Events that start with `prefix`, in order.
    std::vector<std::string> Starting(std::string_view prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& line : events)
            if (line.compare(0, prefix.size(), prefix) == 0)
                found.push_back(line);
        return found;
    }

private:
    void Add(std::string line) { events.push_back(std::move(line)); }
};

// Which keys of the layout are enabled, in layout order, as one text ("HELOR").
inline std::string EnabledKeys(const PuzzleModel& model)
{
    std::string enabled;
    for (const auto& row : model.keyStates().characters())
        for (const std::string& key : row)
            if (!model.keyStates().IsDisabled(key))
                enabled += key;
    return enabled;
}

inline std::vector<std::string> ClueLetters(const PuzzleClue& clue)
{
    std::vector<std::string> letters;
    for (const ClueLetter& entry : clue.letters())
        letters.push_back(entry.letter);
    return letters;
}

inline std::vector<std::string> NeededLetters(const PuzzleClue& clue)
{
    std::vector<std::string> letters;
    for (const ClueLetter& entry : clue.letters())
        if (entry.needed)
            letters.push_back(entry.letter);
    return letters;
}
