/*
 * Checks how a finished row or column fills its gaps, whether its last letter comes from typing, a
 * hint or a restore. A RecordingListener turns model events into text lines, and the tests clear
 * it before a step so that what remains belongs to that step. A 3 x 3 grid has its events spelled
 * out by hand; the shipped levels are then typed through and compared with a separate calculation,
 * which takes the lines finished before and after each keystroke.
 */
#include "engine/Runtime.h"
#include "game/puzzle/model/LevelsLoader.h"
#include "game/puzzle/model/PuzzleModel.h"

#include "game/puzzle/PuzzleFixtures.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <set>
#include <utility>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The gaps and glee one keystroke reports.
std::vector<std::string> Filled(const RecordingListener& events)
{
    std::vector<std::string> filled;
    // The prefix keeps out "level solved", which ends in the word but does not start with it.
    for (const std::string& line : events.events)
        if (line.starts_with("solved") || line == "glee")
            filled.push_back(line);
    return filled;
}

// A _ B / C D _ / E F G, every cell open. Gap 1 sits in row 0 and column 1, gap 5 in
// row 1 and column 2.
TEST(PuzzleModelLines, EachKeystrokeFillsTheGapsOfTheLinesItFinishedOnly)
{
    RecordingListener events;
    PuzzleModel model(MakeLevel(3, "A BCD EFG", "........."), &events);
    model.InitializeKeyStates();
    EXPECT_THAT(Filled(events), IsEmpty()) << "no line is finished at the start";

    const auto type = [&](int cell, const char* letter) {
        // Activation comes before the clear, so that its own event and those of the previous
        // keystroke are gone when the letter is typed.
        model.ActivateCell(cell);
        events.events.clear();
        EXPECT_EQ(model.KeyPressed(letter), PuzzleModel::TypeResult::Right) << letter;
        return Filled(events);
    };
    EXPECT_THAT(type(0, "A"), IsEmpty());
    EXPECT_THAT(type(2, "B"), ElementsAre("solved 1 animated 0.1", "glee")) << "row 0 finished";
    EXPECT_THAT(type(4, "D"), IsEmpty()) << "row 0 stays finished and is not filled again";
    EXPECT_THAT(type(7, "F"), ElementsAre("solved 1 animated 0.1")) << "column 1 finished; columns raise no glee";
    EXPECT_THAT(type(8, "G"), ElementsAre("solved 5 animated 0.1")) << "column 2 finished, nothing else again";
    EXPECT_THAT(type(3, "C"), ElementsAre("solved 5 animated 0.1")) << "row 1 finished; its gap was filled already";
    EXPECT_THAT(type(6, "E"), IsEmpty()) << "row 2 and column 0 have no gap";
    // The transcript was last cleared just before E was typed, so the event counted here came from
    // that final keystroke.
    EXPECT_EQ(events.Count("level solved"), 1);
}

// A hint and a restore solve through the same rule as typing.
TEST(PuzzleModelLines, HintsAndRestoresFinishLinesLikeTyping)
{
    const GlyphicaLevel level = MakeLevel(3, "A BCD EFG", ".........");
    RecordingListener events;
    PuzzleModel hinted(level, &events);
    hinted.SolveCellWithIndex(0, false);
    events.events.clear();
    hinted.SolveCellWithIndex(2, true);
    // A hint reports its own cell as solved, with delay 0.0, ahead of the gap it completes; a
    // typed cell gets no such line.
    EXPECT_THAT(Filled(events), ElementsAre("solved 2 animated 0.0", "solved 1 animated 0.1", "glee"));
    events.events.clear();
    hinted.SolveCellWithIndex(4, true);
    EXPECT_THAT(Filled(events), ElementsAre("solved 4 animated 0.0"));

    events.events.clear();
    PuzzleModel restored(level, &events);
    // Marks cells 0, 2, 4 and 7. Cell 2 finishes row 0 and cell 7 finishes column 1, so gap 1 is
    // reported twice without being marked, with glee only for the row. Gap 5 stays open: row 1
    // lacks C and column 2 lacks G.
    restored.Restore({1, 0, 1, 0, 1, 0, 0, 1, 0});
    EXPECT_THAT(Filled(events), ElementsAre("solved 0", "solved 2", "solved 1", "glee", "solved 4", "solved 7", "solved 1"));
    EXPECT_TRUE(restored.cells()[1].solved());
    EXPECT_FALSE(restored.cells()[5].solved());
}

using Line = std::pair<ClueAxis, int>;

// The cells of a line, in order.
std::vector<int> LineCells(const PuzzleModel& model, const Line& line)
{
    std::vector<int> cells;
    // Cells are numbered row by row: with three letters in a row, row 1 is 3, 4, 5 and column 1 is
    // 1, 4, 7.
    const int n = model.lettersInRow();
    if (line.first == ClueAxis::Row)
        for (int j = 0; j < n; ++j)
            cells.push_back(line.second * n + j);
    else
        for (int i = 0; i < model.rowsCount(); ++i)
            cells.push_back(i * n + line.second);
    return cells;
}

// The lines whose letter cells are all solved.
std::set<Line> FinishedLines(const PuzzleModel& model)
{
    std::set<Line> finished;
    const auto check = [&](ClueAxis axis, int index) {
        for (int k : LineCells(model, {axis, index})) {
            const PuzzleCell& cell = model.cells()[static_cast<std::size_t>(k)];
            // Leaves only the lambda, so the remaining lines are still checked. Gaps are passed
            // over, which means a line made of gaps alone counts as finished.
            if (!cell.isSpace() && !cell.solved())
                return;
        }
        finished.insert({axis, index});
    };
    for (int i = 0; i < model.rowsCount(); ++i)
        check(ClueAxis::Row, i);
    // Counts the column clues and not the width, because a grid without rows still reports its
    // width but has no column clues.
    for (int j = 0; j < static_cast<int>(model.hintCols().size()); ++j)
        check(ClueAxis::Column, j);
    return finished;
}

// The cells a keystroke filled, from its transcript.
std::vector<int> FilledCells(const RecordingListener& events)
{
    std::vector<int> cells;
    // Seven is the length of "solved " with its blank; stoi stops at the next blank, so "solved 12
    // animated 0.1" gives 12.
    for (const std::string& line : events.Starting("solved "))
        cells.push_back(std::stoi(line.substr(7)));
    return cells;
}

std::vector<bool> SolvedFlags(const PuzzleModel& model)
{
    std::vector<bool> flags;
    for (const PuzzleCell& cell : model.cells())
        flags.push_back(cell.solved());
    return flags;
}

// Every shipped level typed to its end: each keystroke fills exactly the gaps of the
// lines it finished, rows first, and a save restored at any point solves the same cells.
TEST(PuzzleModelLines, ShippedLevelsFillEveryFinishedLineOnce)
{
    Engine::Runtime runtime; // the level index is a settings record of a run
    LevelsLoader loader;
    loader.Initialize();
    ASSERT_GT(loader.levelsCount(), 0);
    for (int position = 0; position < loader.levelsCount(); ++position) {
        const std::optional<GlyphicaLevel> level = loader.LevelDataForLevelWithIndex(position, -1);
        ASSERT_TRUE(level) << position;
        RecordingListener events;
        PuzzleModel model(*level, &events);
        model.InitializeKeyStates();
        model.ActivateFirst();
        std::vector<int> states(model.cells().size(), 0);
        int keystrokes = 0;
        while (model.activeCell() >= 0) {
            // Read before the key press, like the finished lines below: a right letter solves this
            // cell and moves the active cell on.
            const int active = model.activeCell();
            const std::set<Line> before = FinishedLines(model);
            events.events.clear();
            ASSERT_EQ(model.KeyPressed(model.cells()[static_cast<std::size_t>(active)].letter()),
                      PuzzleModel::TypeResult::Right);
            // Only typed cells are marked, never the gaps they fill, so a restore has to work the
            // gaps out again.
            states[static_cast<std::size_t>(active)] = 1;
            const std::set<Line> after = FinishedLines(model);
            // Gaps do not count in FinishedLines, so filling one cannot make a line look newly
            // finished; a new line comes from the typed letter. The set orders lines of one axis
            // by index.
            std::vector<int> expected;
            for (const ClueAxis axis : {ClueAxis::Row, ClueAxis::Column})
                for (const Line& line : after)
                    if (line.first == axis && !before.contains(line))
                        for (int k : LineCells(model, line))
                            if (model.cells()[static_cast<std::size_t>(k)].isSpace())
                                expected.push_back(k);
            ASSERT_EQ(FilledCells(events), expected) << "level " << position << ", keystroke " << keystrokes;

            // The increment stands left of the ||, so it runs on every keystroke. Saves are
            // restored after keystrokes 7, 14 and so on, and once more after the last.
            if (++keystrokes % 7 == 0 || model.activeCell() < 0) {
                PuzzleModel restored(*level);
                restored.InitializeKeyStates();
                restored.Restore(states);
                ASSERT_EQ(SolvedFlags(restored), SolvedFlags(model)) << "level " << position << ", keystroke " << keystrokes;
                for (std::size_t j = 0; j < model.hintCols().size(); ++j)
                    ASSERT_EQ(NeededLetters(restored.hintCols()[j]), NeededLetters(model.hintCols()[j]));
                for (std::size_t i = 0; i < model.hintRows().size(); ++i)
                    ASSERT_EQ(NeededLetters(restored.hintRows()[i]), NeededLetters(model.hintRows()[i]));
            }
        }
        // The loop ends when no cell is active, which would also happen if locks left unsolved
        // cells out of reach; this check tells the two endings apart.
        EXPECT_TRUE(model.CheckIfLevelSolved()) << "level " << position << " cannot be typed to its end";
        EXPECT_EQ(events.Count("level solved"), 1) << position;
    }
}

} // namespace
