/*
 * Exercises the puzzle model through its public calls on small hand-written grids, many of them
 * HELLO over WORLD. Building a model yields cells, clues for columns and rows, and letter lists;
 * typing, hints and restores then solve cells, which updates clues, keys, locks and the active
 * cell. The tests check that state directly and, where a RecordingListener is attached, the events
 * and their order. Events can already arise while the model is being built, so a test interested
 * in one step clears the transcript just before it.
 */
#include "game/puzzle/model/PuzzleModel.h"

#include "game/puzzle/PuzzleFixtures.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Yields a real vector of strings that EXPECT_EQ can compare, and keeps the commas of the braced
// list inside parentheses, where the macro does not split them.
std::vector<std::string> Texts(std::initializer_list<const char*> texts) { return {texts.begin(), texts.end()}; }

// HELLO / WORLD with W, L and D given: the grid level 1 is written for.
GlyphicaLevel HelloWorld(std::vector<std::string> secrets = {})
{
    // The given cells are 5 (W), 8 (L) and 9 (D), which leaves seven cells to solve; later tests
    // rely on that count.
    return MakeLevel(5, "HELLOWORLD", ".....=..==", std::move(secrets));
}

TEST(PuzzleModel, WorkedExampleBuildsCluesListsAndKeys)
{
    PuzzleModel model(HelloWorld());
    model.InitializeKeyStates();
    model.ActivateFirst();

    EXPECT_EQ(model.GetPlayfieldSize(), std::make_pair(5, 2));
    ASSERT_EQ(model.hintCols().size(), 5u);
    EXPECT_THAT(ClueLetters(model.hintCols()[0]), ElementsAre("H", "W"));
    EXPECT_THAT(ClueLetters(model.hintCols()[1]), ElementsAre("E", "O"));
    EXPECT_THAT(ClueLetters(model.hintCols()[2]), ElementsAre("L", "R"));
    // L stands above L in this column, and a clue keeps a repeated letter once.
    EXPECT_THAT(ClueLetters(model.hintCols()[3]), ElementsAre("L"));
    EXPECT_THAT(ClueLetters(model.hintCols()[4]), ElementsAre("O", "D"));
    ASSERT_EQ(model.hintRows().size(), 2u);
    EXPECT_THAT(ClueLetters(model.hintRows()[0]), ElementsAre("H", "E", "L", "O"));
    EXPECT_THAT(ClueLetters(model.hintRows()[1]), ElementsAre("W", "O", "R", "L", "D"));

    EXPECT_EQ(model.lettersAll(), Texts({"H", "E", "L", "O", "W", "R", "D"}));
    EXPECT_EQ(model.lettersSolved(), Texts({"W", "L", "D"}));
    // The unsolved list has one entry per open cell, so L and O appear twice, while lettersAll
    // names each letter once in reading order.
    EXPECT_EQ(model.lettersUnsolved(), Texts({"H", "E", "L", "L", "O", "O", "R"}));
    EXPECT_THAT(NeededLetters(model.hintRows()[1]), ElementsAre("O", "R"));
    // One of the column's two Ls is given, but the letter stays needed until the other is solved
    // as well.
    EXPECT_THAT(NeededLetters(model.hintCols()[3]), ElementsAre("L"));
    EXPECT_THAT(NeededLetters(model.hintCols()[4]), ElementsAre("O"));

    // The order is that of the keyboard layout, not of the grid. W and D are off because their
    // only cells are given; L stays on for cells 2 and 3.
    EXPECT_EQ(EnabledKeys(model), "EROHL");
    EXPECT_EQ(model.activeCell(), 0);
    EXPECT_EQ(model.cells()[0].state(), PlayfieldCellState::Selected);
    EXPECT_TRUE(model.hintCols()[0].highlighted());
    EXPECT_TRUE(model.hintRows()[0].highlighted());
    EXPECT_FALSE(model.hintCols()[1].highlighted());
    EXPECT_FALSE(model.hintRows()[1].highlighted());
}

TEST(PuzzleModel, ClueOrderFollowsTheLevelSeedPerColumnAndRow)
{
    // Every row and column holds A to E, each starting at a different letter.
    const PuzzleModel model(MakeLevel(5, "ABCDEBCDEACDEABDEABCEABCD", std::string(25, '.'), {}, 40));
    const std::string letters = "ABCDE";
    // Builds the expected clue by hand: five letters from position `first`, wrapping after E, then
    // shuffled with the given seed. Row n and column n hold the same letters in the same order, so
    // only the seed can make their shown orders differ.
    const auto shuffled = [&](int first, std::int64_t seed) {
        PuzzleClue clue;
        for (int k = 0; k < 5; ++k)
            clue.AddLetter(letters.substr((first + k) % 5, 1));
        clue.ShuffleLetters(seed);
        return clue.displayOrder();
    };
    // Columns take the level seed plus their index, 40 to 44; rows carry on after the five
    // columns, 45 to 49.
    for (int j = 0; j < 5; ++j)
        EXPECT_EQ(model.hintCols()[j].displayOrder(), shuffled(j, 40 + j)) << "column " << j;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(model.hintRows()[i].displayOrder(), shuffled(i, 40 + 5 + i)) << "row " << i;
}

TEST(PuzzleModel, RowsAreWholeMultiplesOfTheWidth)
{
    struct Case {
        std::string answers;
        int rows;
    };
    // Ten letters make two rows of five. An eleventh starts a row that cannot be completed and
    // gets no cell, and four letters make no row at all.
    for (const Case& c : {Case{"ABCDEFGHIJ", 2}, Case{"ABCDEFGHIJK", 2}, Case{"ABCD", 0}}) {
        const PuzzleModel model(MakeLevel(5, c.answers, std::string(c.answers.size(), '.')));
        EXPECT_EQ(model.rowsCount(), c.rows) << c.answers;
        EXPECT_EQ(model.cells().size(), static_cast<std::size_t>(c.rows * 5)) << c.answers;
        EXPECT_EQ(model.hintRows().size(), static_cast<std::size_t>(c.rows)) << c.answers;
    }
}

TEST(PuzzleModel, AGridWithoutCellsIsSolvedAndHasNothingToActivate)
{
    // With width 0 there is no row length to divide the letters by, so the model has to settle on
    // an empty grid, which counts as solved.
    PuzzleModel model(MakeLevel(0, "ABC", "..."));
    model.ActivateFirst();
    model.KeyRightPressed();
    EXPECT_TRUE(model.CheckIfLevelSolved());
    EXPECT_EQ(model.activeCell(), -1);
    // Typing without an active cell has a result of its own, and the index -1 must not be used to
    // look up a cell.
    EXPECT_EQ(model.KeyPressed("A"), PuzzleModel::TypeResult::NoActiveCell);
}

TEST(PuzzleModel, HugeWidthWithoutAWholeRowBuildsNothing)
{
    // The width is still reported, but column clues must not be created from it while there are no
    // rows, or this level would ask for a billion of them.
    const PuzzleModel model(MakeLevel(1000000000, "ABC", "..."));
    EXPECT_EQ(model.GetPlayfieldSize(), std::make_pair(1000000000, 0));
    EXPECT_THAT(model.cells(), IsEmpty());
    EXPECT_THAT(model.hintCols(), IsEmpty());
}

TEST(PuzzleModel, WrongLetterIsAMistakeAndChangesNothing)
{
    RecordingListener events;
    PuzzleModel model(HelloWorld(), &events);
    model.InitializeKeyStates();
    model.ActivateFirst();
    events.events.clear();

    // E is an unsolved letter of the level, yet cell 0 expects H: the key is judged against the
    // active cell alone.
    EXPECT_EQ(model.KeyPressed("E"), PuzzleModel::TypeResult::Wrong);
    // Nothing is recorded or activated after a mistake, so the same cell stays ready for another
    // try.
    EXPECT_THAT(events.events, ElementsAre("typed 0 E wrong", "mistake 0,0"));
    EXPECT_FALSE(model.cells()[0].solved());
    EXPECT_EQ(model.cells()[0].label(), "");
    EXPECT_EQ(model.activeCell(), 0);
    EXPECT_EQ(model.lettersUnsolved().size(), 7u);

    // Lower case is a different text.
    EXPECT_EQ(model.KeyPressed("h"), PuzzleModel::TypeResult::Wrong);
}

TEST(PuzzleModel, RightLetterSolvesRecordsAndMovesOn)
{
    RecordingListener events;
    PuzzleModel model(HelloWorld(), &events);
    model.InitializeKeyStates();
    model.ActivateFirst();
    events.events.clear();

    EXPECT_EQ(model.KeyPressed("H"), PuzzleModel::TypeResult::Right);
    // The order is part of the contract: the verdict first, then the record of the solved cell,
    // and the move to the next cell last. The typed cell gets no "solved" line.
    EXPECT_THAT(events.events, ElementsAre("typed 0 H right", "smile", "recorded 0", "activated 1"));
    EXPECT_TRUE(model.cells()[0].solved());
    EXPECT_EQ(model.cells()[0].label(), "H");
    EXPECT_EQ(model.activeCell(), 1);
    EXPECT_EQ(model.lettersSolved().back(), "H");
    // H had one cell: its key goes; L still has an unsolved cell after one is typed.
    EXPECT_TRUE(model.keyStates().IsDisabled("H"));
    EXPECT_THAT(NeededLetters(model.hintRows()[0]), ElementsAre("E", "L", "O"));

    model.ActivateCell(2);
    // Cell 2 is solved and the active cell moves to 3, the second L of HELLO, so the next press of
    // the same key is right again.
    model.KeyPressed("L");
    EXPECT_FALSE(model.keyStates().IsDisabled("L"));
    EXPECT_THAT(model.keyStates().highlightedKeys(), testing::Contains("L"));
    model.KeyPressed("L");
    // L leaves the keyboard now, because its third cell, 8, was given from the start.
    EXPECT_TRUE(model.keyStates().IsDisabled("L"));
}

TEST(PuzzleModel, LastLetterSolvesTheLevelOnceAndClearsTheActiveCell)
{
    RecordingListener events;
    PuzzleModel model(MakeLevel(5, "HELLOWORLD", "====.====="), &events);
    model.InitializeKeyStates();
    model.ActivateFirst();
    ASSERT_EQ(model.activeCell(), 4);
    events.events.clear();

    model.KeyPressed("O");
    // The active cell is cleared before the level is reported solved, so a listener handling that
    // last event already finds -1.
    EXPECT_THAT(events.events, ElementsAre("typed 4 O right", "smile", "recorded 4", "activated -1", "level solved"));
    EXPECT_TRUE(model.CheckIfLevelSolved());
    EXPECT_EQ(model.activeCell(), -1);
    EXPECT_EQ(EnabledKeys(model), "");
}

TEST(PuzzleModel, LevelThatStartsSolvedHasNoActiveCellAndRaisesNothing)
{
    RecordingListener events;
    PuzzleModel model(MakeLevel(5, "HELLOWORLD", "=========="), &events);
    model.InitializeKeyStates();
    model.ActivateFirst();
    EXPECT_TRUE(model.CheckIfLevelSolved());
    EXPECT_EQ(model.activeCell(), -1);
    // The listener was attached during construction, so this also covers events from the build. A
    // level solved from the start shows in CheckIfLevelSolved and not as an event.
    EXPECT_EQ(events.Count("level solved"), 0);
    for (const std::string& letter : model.lettersAll())
        EXPECT_TRUE(model.keyStates().IsDisabled(letter)) << letter;
}

// One search in both directions from the same cell. `from` may be -1, meaning that no cell is
// active.
struct SearchCase {
    const char* name;
    std::string start; // 5 x 2 grid of HELLOWORLD
    int from;
    int next;
    int previous;
};

class OpenCellSearch : public testing::TestWithParam<SearchCase> {};

TEST_P(OpenCellSearch, WrapsInReadingOrder)
{
    const SearchCase& c = GetParam();
    const PuzzleModel model(MakeLevel(5, "HELLOWORLD", c.start));
    // The result alone does not say that a cell is open: when nothing is open, the search hands
    // back the cell it started from.
    EXPECT_EQ(model.NextOpenCell(c.from), c.next);
    EXPECT_EQ(model.PreviousOpenCell(c.from), c.previous);
}

// Going back from -1 has to begin at the last cell. Plain arithmetic would step to -2, wrap to 8
// and end at cell 1 instead of 9. In the locked case, cell 2 has lock value 4 and is passed over,
// so both directions from 0 meet at 4.
INSTANTIATE_TEST_SUITE_P(
    Grids, OpenCellSearch,
    testing::Values(SearchCase{"from none", "=.=======.", -1, 1, 9}, SearchCase{"last wraps to first", ".........x", 9, 0, 8},
                    SearchCase{"skips solved and locked", ".=4=.=====", 0, 4, 4},
                    SearchCase{"only the start itself", "===.======", 3, 3, 3},
                    // With nothing open, the search ends where it started (N steps round the grid).
                    SearchCase{"nothing open", "==========", 6, 6, 6}),
    CaseName());

TEST(PuzzleModel, NavigationActivatesTheSearchResultOrNothing)
{
    PuzzleModel model(MakeLevel(5, "HELLOWORLD", "=========="));
    model.KeyRightPressed();
    EXPECT_EQ(model.activeCell(), -1);

    // Open cells are 0, 2 and 6. Right from 6 wraps to 0, left from 0 wraps back to 6, and left
    // again passes the solved cells 5 to 3 and reaches 2.
    PuzzleModel open(MakeLevel(5, "HELLOWORLD", ".=.===.==="));
    open.ActivateCell(6);
    open.KeyRightPressed();
    EXPECT_EQ(open.activeCell(), 0);
    open.KeyLeftPressed();
    EXPECT_EQ(open.activeCell(), 6);
    open.KeyLeftPressed();
    EXPECT_EQ(open.activeCell(), 2);
}

TEST(PuzzleModel, SolvingMovesToTheNextOpenCellAfterTheSolvedOne)
{
    PuzzleModel model(MakeLevel(5, "HELLOWORLD", ".....====="));
    model.ActivateCell(2);
    model.KeyPressed("L");
    EXPECT_EQ(model.activeCell(), 3);

    // Row 1 is solved, so the search after cell 4 runs past the end of the grid and comes back to
    // 0.
    model.ActivateCell(4);
    model.KeyPressed("O");
    EXPECT_EQ(model.activeCell(), 0);

    // A hint far from the active cell moves on from the hinted cell.
    model.SolveCellWithIndex(0, 3, true);
    EXPECT_EQ(model.activeCell(), 0);
    model.SolveCellWithIndex(1, true);
    EXPECT_EQ(model.activeCell(), 0);
}

TEST(PuzzleModel, ActivationRules)
{
    RecordingListener events;
    PuzzleModel model(MakeLevel(5, "HELLOWORLD", ".=4..====="), &events);
    model.ActivateCell(3);
    events.events.clear();

    model.ActivateCell(3);
    EXPECT_THAT(events.events, IsEmpty()) << "the active cell again changes nothing";

    // Asking for a cell that cannot be active still gives up the current one, so the model ends
    // with no active cell instead of keeping 3.
    model.ActivateCell(1); // solved
    EXPECT_EQ(model.activeCell(), -1);
    model.ActivateCell(2); // locked
    EXPECT_EQ(model.activeCell(), -1);
    model.ActivateCell(99);
    EXPECT_EQ(model.activeCell(), -1);
    // The event carries the index that was asked for, even when the request was refused; a
    // listener has to read activeCell to learn the outcome.
    EXPECT_THAT(events.events, ElementsAre("activated 1", "activated 2", "activated 99"));
    for (const PuzzleCell& cell : model.cells())
        EXPECT_EQ(cell.state(), PlayfieldCellState::Default);
    for (const PuzzleClue& clue : model.hintCols())
        EXPECT_FALSE(clue.highlighted());

    // Going from one open cell to another must clear the old cell's state and its column highlight
    // as well as set the new ones.
    model.ActivateCell(4);
    model.ActivateCell(0);
    EXPECT_EQ(model.cells()[4].state(), PlayfieldCellState::Default);
    EXPECT_EQ(model.cells()[0].state(), PlayfieldCellState::Selected);
    EXPECT_TRUE(model.hintCols()[0].highlighted());
    EXPECT_FALSE(model.hintCols()[4].highlighted());
}

TEST(PuzzleModel, SolveOutsideTheGridSolvesNothing)
{
    RecordingListener events;
    PuzzleModel model(HelloWorld(), &events);
    events.events.clear();
    // The grid has ten cells, so 10 is the first index past the end. In the call with two numbers,
    // row 2 does not exist, although column 0 does.
    model.SolveCellWithIndex(10, false);
    model.SolveCellWithIndex(-1, false);
    model.SolveCellWithIndex(2, 0, false);
    EXPECT_THAT(events.events, IsEmpty());
    EXPECT_EQ(model.lettersUnsolved().size(), 7u);
}

// Row 0 is S O _ B E; row 1 sits under it so that the gap's column still has a letter to find.
TEST(PuzzleModel, FinishingARowFillsItsGapAndRaisesGleeOnce)
{
    RecordingListener events;
    PuzzleModel model(MakeLevel(5, "SO BEXYZWV", "==.=.==.=="), &events);
    model.InitializeKeyStates();
    EXPECT_FALSE(model.cells()[2].solved()) << "the gap waits for its row or column";
    model.ActivateCell(4);
    events.events.clear();

    // Column 4 is finished by the same letter, since V below it is given, but it has no gap, so
    // the only fill comes from row 0.
    model.KeyPressed("E");
    EXPECT_THAT(events.Starting("solved"), ElementsAre("solved 2 animated 0.1"));
    EXPECT_EQ(events.Count("glee"), 1);
    EXPECT_TRUE(model.cells()[2].solved());
    EXPECT_EQ(model.cells()[2].label(), " ");
    // A gap solved by its row is not a recorded solve and changes no letter list.
    EXPECT_THAT(events.Starting("recorded"), ElementsAre("recorded 4"));
    // Seven letters were given, S, O, B, X, Y, W and V, and E makes eight; counting the gap would
    // make nine.
    EXPECT_EQ(model.lettersSolved().size(), 8u);

    events.events.clear();
    // No activation is needed, because solving cell 4 moved on to 7, the only open cell left. Z
    // also finishes the gap's column, but a column raises no glee.
    model.KeyPressed("Z"); // row 1 has no gap
    EXPECT_EQ(events.Count("glee"), 0);
    EXPECT_EQ(events.Count("level solved"), 1);
}

TEST(PuzzleModel, GapsOfARowAreFilledOneAfterAnother)
{
    RecordingListener events;
    // Y and W under the two gaps are left open on purpose: with no letter left in their columns,
    // the gaps would be filled while the model is built.
    PuzzleModel model(MakeLevel(5, "A B CXYZWV", "=...==.=.="), &events);
    model.ActivateCell(2);
    events.events.clear();
    model.KeyPressed("B");
    // Each further gap in the row waits a step longer, 0.1 and then 0.2, in reading order.
    EXPECT_THAT(events.Starting("solved"), ElementsAre("solved 1 animated 0.1", "solved 3 animated 0.2"));
    EXPECT_EQ(events.Count("glee"), 1);
}

TEST(PuzzleModel, GapThatStartsFilledNeverRaisesGlee)
{
    RecordingListener events;
    // The blank in the start text equals the answer at that place, so the gap counts as solved
    // from the beginning and the finished row has nothing new to fill.
    PuzzleModel model(MakeLevel(5, "SO BEXYZWV", "== =.==.=="), &events);
    EXPECT_TRUE(model.cells()[2].solved());
    model.ActivateCell(4);
    model.KeyPressed("E");
    model.KeyPressed("Z");
    EXPECT_EQ(events.Count("glee"), 0);
}

TEST(PuzzleModel, GapIsFilledAtBuildWhenItsColumnHasNoLetterLeft)
{
    RecordingListener events;
    // The gap's column holds only given letters; its row still needs E.
    PuzzleModel model(MakeLevel(5, "SO BEXYZWV", "==.=.====="), &events);
    EXPECT_TRUE(model.cells()[2].solved());
    // The line has no "animated" part: a gap filled during the build is reported without
    // animation, and only a listener passed to the constructor hears of it.
    EXPECT_THAT(events.Starting("solved"), ElementsAre("solved 2"));
    EXPECT_EQ(events.Count("glee"), 0) << "columns never raise it";
}

TEST(PuzzleModel, LockedSidesOpenOneNeighbourAtATime)
{
    // 3 x 2: cell 2 locked Right (2), cell 3 locked Left (8), cell 4 locked Top + Left (9).
    RecordingListener events;
    PuzzleModel model(MakeLevel(3, "ABCDEF", "..289."), &events);
    EXPECT_THAT(model.lockedCells(), ElementsAre(2, 3, 4));

    // Asking for the locked cell must not make it active, although it exists and is unsolved.
    model.ActivateCell(4);
    EXPECT_EQ(model.activeCell(), -1) << "a locked cell cannot be active";

    events.events.clear();
    // SolveCellWithIndex solves cell 2 although it is itself locked; locks keep a cell from being
    // active, not from being solved by a hint. Index 3 follows 2 but lies in the next row, so it
    // is no neighbour.
    model.SolveCellWithIndex(2, false);
    EXPECT_THAT(events.Starting("unlocked"), IsEmpty()) << "the last cell of a row does not open the next row's first";
    EXPECT_EQ(model.cells()[3].lock().lockedDirections(), LockDirection::Left);

    model.SolveCellWithIndex(5, false);
    EXPECT_THAT(events.Starting("unlocked"), IsEmpty()) << "cell 4 has no Right side, cell 2 no Bottom side";

    // Cell 4 loses its Left side and keeps Top, so it is still locked: 9 minus 8 leaves 1.
    model.SolveCellWithIndex(3, false);
    EXPECT_THAT(events.Starting("unlocked"), ElementsAre("unlocked 4 side 8"));
    EXPECT_EQ(model.cells()[4].lock().lockedDirections(), LockDirection::Top);
    EXPECT_EQ(model.cells()[2].lock().lockedDirections(), LockDirection::Right)
        << "the first cell of a row does not open the row above's last";

    // Cell 1 lies above 4 and removes its last side.
    model.SolveCellWithIndex(1, false);
    EXPECT_FALSE(model.cells()[4].locked());
    // The starting directions are kept apart from the current ones, so they can still be read
    // after the lock is gone.
    EXPECT_EQ(model.cells()[4].lock().directionsInit(), LockDirection::Top | LockDirection::Left);
    // Unlocking has to come before the search for the next cell. Cells 2 and 3 are solved, so with
    // 4 still locked the search would have wrapped to 0.
    EXPECT_EQ(model.activeCell(), 4) << "the opened cell is reachable at once";
    EXPECT_THAT(model.lockedCells(), ElementsAre(2, 3, 4)) << "the list keeps the cells locked at the start";
}

TEST(PuzzleModel, ASolvedCellOpensTheFacingSideOfEachNeighbour)
{
    struct Case {
        int neighbour;     // of the centre cell 4 of a 3 x 3 grid, locked on every side
        LockDirection side; // the side it loses when the centre is solved
    };
    for (const Case& c : {Case{1, LockDirection::Bottom}, Case{7, LockDirection::Top}, Case{3, LockDirection::Right},
                          Case{5, LockDirection::Left}}) {
        std::string start(9, '.');
        // In MakeLevel, 'f' becomes 15, all four sides. With neighbour 1, solving the centre takes
        // away Bottom, 4, and leaves 11.
        start[static_cast<std::size_t>(c.neighbour)] = 'f';
        RecordingListener events;
        PuzzleModel model(MakeLevel(3, "ABCDEFGHI", start), &events);
        model.SolveCellWithIndex(4, false);
        // The other three neighbours carry no lock, so exactly one event is expected, and it names
        // the neighbour's side, not the centre's.
        EXPECT_THAT(events.Starting("unlocked"),
                    ElementsAre("unlocked " + std::to_string(c.neighbour) + " side " + std::to_string(static_cast<int>(c.side))));
        EXPECT_EQ(model.cells()[static_cast<std::size_t>(c.neighbour)].lock().lockedDirections(),
                  (LockDirection::Top | LockDirection::Right | LockDirection::Bottom | LockDirection::Left) & ~c.side)
            << c.neighbour;
    }
}

TEST(PuzzleModel, PointedCellIsTheNeighbourOnTheFirstLockedSide)
{
    const PuzzleModel model(MakeLevel(3, "ABCDEFGHI", "....f5..."));
    // Cell 4 is locked on all sides: Left comes first. Cell 5 has Top and Bottom: Top.
    EXPECT_EQ(model.GetRandomPointedCellByLocker(4), 3);
    // Cell 5 is the last of row 1, so the cell above it is 5 - 3 = 2.
    EXPECT_EQ(model.GetRandomPointedCellByLocker(5), 2);
    // A cell without a lock points at itself, so a caller can get back the index it passed in.
    EXPECT_EQ(model.GetRandomPointedCellByLocker(0), 0);
}

TEST(PuzzleModel, TheLockersLessonPointsAtAnOpenNeighbourOnALockedSide)
{
    const struct {
        const char* start;
        // The locked cell comes first and the open neighbour it points at second; the value is
        // empty when no lock has such a neighbour.
        std::optional<std::pair<int, int>> lesson;
        const char* why;
    } cases[] = {
        {"....f5...", std::pair{4, 3}, "the first lock's own choice, Left, is open"},
        {"...2a....", std::pair{4, 5}, "cell 3 points at locked cell 4; cell 4's Right side faces open cell 5"},
        {"...a2....", std::pair{3, 2}, "cell 3's Left faces open cell 2 before its Right"},
        {"=28......", std::nullopt, "cell 1 faces locked cell 2, cell 2 faces locked cell 1: nothing to point at"},
        {".........", std::nullopt, "no lock"},
    };
    for (const auto& c : cases) {
        const PuzzleModel model(MakeLevel(3, "ABCDEFGHI", c.start));
        // In the second case, 2 locks only the Right of cell 3, which faces the locked cell 4. The
        // value a, 10, locks Right and Left of cell 4: Left faces the locked cell 3 and Right
        // faces the open cell 5, hence the pair 4 and 5.
        EXPECT_EQ(model.TutorialLockersCells(), c.lesson) << c.start << ": " << c.why;
    }
}

TEST(PuzzleModel, SecretAbsentFromTheGridKeepsUnusedKeysTypableAllLevel)
{
    PuzzleModel model(HelloWorld({"Q"}));
    model.InitializeKeyStates();
    EXPECT_FALSE(model.keyStates().IsDisabled("Z"));
    // W is a letter of the grid whose only cell is given, so its key goes even while a secret
    // keeps the unused keys on.
    EXPECT_TRUE(model.keyStates().IsDisabled("W"));
    EXPECT_THAT(model.hiddenLetters(), IsEmpty());
    for (int k = 0; k < 10; ++k)
        if (!model.cells()[k].solved())
            model.SolveCellWithIndex(k, false);
    EXPECT_TRUE(model.CheckIfLevelSolved());
    EXPECT_FALSE(model.keyStates().IsDisabled("Z"));
    // No cell can ever solve Q, so it stays in the secret list and the unused keys remain on after
    // the level is finished.
    EXPECT_FALSE(model.keyStates().IsDisabled("Q"));
    EXPECT_THAT(model.lettersSecret(), ElementsAre("Q"));
}

TEST(PuzzleModel, SecretIsMaskedEverywhereUntilItsFirstSolve)
{
    PuzzleModel model(HelloWorld({"E"}));
    model.InitializeKeyStates();
    // Fixes which clue entry the next lines look at: E stands at row 0, column 1, so it is the
    // first letter of that column's clue and the second of that row's.
    ASSERT_EQ(model.hintCols()[1].letters()[0].letter, "E");
    EXPECT_TRUE(model.hintCols()[1].letters()[0].hidden);
    EXPECT_EQ(model.hintCols()[1].letters()[0].label, "   ");
    EXPECT_TRUE(model.hintRows()[0].letters()[1].hidden);
    EXPECT_FALSE(model.hintRows()[1].letters()[1].hidden) << "O is no secret";
    // Column entries come before row entries, and one secret is listed for each clue that holds
    // it.
    EXPECT_EQ(model.hiddenLetters(),
              (std::vector<HiddenClueLetter>{{ClueAxis::Column, 1, "E"}, {ClueAxis::Row, 0, "E"}}));
    EXPECT_FALSE(model.keyStates().IsDisabled("Z")) << "unused keys stay while a secret is left";

    // A single solve reveals the letter in both clues and empties the secret list, which in turn
    // switches off the keys the grid does not use.
    model.SolveCellWithIndex(1, true);
    EXPECT_FALSE(model.hintCols()[1].letters()[0].hidden);
    EXPECT_EQ(model.hintCols()[1].letters()[0].label, "E");
    EXPECT_FALSE(model.hintRows()[0].letters()[1].hidden);
    EXPECT_THAT(model.lettersSecret(), IsEmpty());
    EXPECT_TRUE(model.keyStates().IsDisabled("Z"));
    EXPECT_EQ(model.hiddenLetters().size(), 2u) << "the list keeps what started hidden";
}

TEST(PuzzleModel, RestoreSolvesMarkedCellsInIndexOrder)
{
    RecordingListener events;
    PuzzleModel model(MakeLevel(5, "HELLOWORLD", ".........."), &events);
    model.InitializeKeyStates();
    events.events.clear();

    // Any value other than 0 marks a cell, so the 2 counts. The list has twelve entries for ten
    // cells, and the two marks past the end are ignored.
    model.Restore({0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 1, 1});
    EXPECT_THAT(events.Starting("recorded"), ElementsAre("recorded 3", "recorded 7"));
    EXPECT_TRUE(model.cells()[3].solved());
    EXPECT_TRUE(model.cells()[7].solved());
    // The restored cells do not decide where play resumes: the first open cell in reading order is
    // 0.
    model.ActivateFirst();
    EXPECT_EQ(model.activeCell(), 0);

    PuzzleModel shorter(MakeLevel(5, "HELLOWORLD", ".........."));
    // A save shorter than the grid leaves the cells it does not mention as they started.
    shorter.Restore({1, 1});
    EXPECT_TRUE(shorter.cells()[1].solved());
    EXPECT_FALSE(shorter.cells()[2].solved());
}

TEST(PuzzleModel, RestoreThatCompletesTheGridSolvesTheLevel)
{
    RecordingListener events;
    PuzzleModel model(HelloWorld(), &events);
    // Marks exactly the seven cells that start open; the given cells 5, 8 and 9 carry 0 and need
    // no mark for the grid to be complete.
    model.Restore({1, 1, 1, 1, 1, 0, 1, 1, 0, 0});
    EXPECT_EQ(events.Count("level solved"), 1);
    EXPECT_EQ(model.activeCell(), -1);
}

TEST(PuzzleModel, RestoreSkipsMarksOnCellsThatAreAlreadySolved)
{
    // Cell 8 (L) starts solved; a damaged save marking it must not take cell 3's L off the lists.
    PuzzleModel model(HelloWorld());
    model.InitializeKeyStates();
    // Only the mark on cell 2 is new, as 5, 8 and 9 are given. It takes one of the two open Ls off
    // the unsolved list; taking another for cell 8 would leave none and switch the key off while
    // cell 3 still needs it.
    model.Restore({0, 0, 1, 0, 0, 1, 0, 0, 1, 1});
    EXPECT_FALSE(model.keyStates().IsDisabled("L"));
    EXPECT_THAT(model.lettersUnsolved(), testing::Contains("L"));
    model.ActivateCell(3);
    EXPECT_EQ(model.KeyPressed("L"), PuzzleModel::TypeResult::Right);
}

TEST(PuzzleModel, RestoreOpensWhatAMarkedCellAlreadySolvedHadOpened)
{
    // A _ C / D E F: E (4) waits for the gap above it. The player hinted the gap, which opened
    // E's top, then typed A, the row's last letter; the gap was solved again by its row.
    const GlyphicaLevel level = MakeLevel(3, "A CDEF", "..=.1.");
    {
        PuzzleModel played(level);
        played.SolveCellWithIndex(1, true);
        played.ActivateCell(0);
        ASSERT_EQ(played.KeyPressed("A"), PuzzleModel::TypeResult::Right);
        ASSERT_FALSE(played.cells()[4].locked());
    }
    // Restoring A solves the gap before the gap's own mark is reached.
    PuzzleModel model(level);
    model.InitializeKeyStates();
    // C is given, so the mark on A finishes row 0 and fills the gap. The gap's own mark then meets
    // a solved cell: it must still open the side of E below it, yet leave the letter lists alone.
    model.Restore({1, 1, 0, 0, 0, 0});
    EXPECT_FALSE(model.cells()[4].locked()) << "the level could never be finished";
    EXPECT_THAT(model.lettersUnsolved(), ElementsAre("D", "E", "F")) << "no letter is taken twice";
    // Cell 4 had only its Top side locked, so one missed unlock would keep it from becoming active
    // and this key press could not be right.
    model.ActivateCell(4);
    EXPECT_EQ(model.KeyPressed("E"), PuzzleModel::TypeResult::Right);
}

TEST(PuzzleModel, SolvedClueLettersChangeColourWithTheHighlight)
{
    PuzzleModel model(HelloWorld());
    model.ActivateFirst();
    // Looks the letter up afresh on each call, so it sees the clue as it is at that moment. A
    // letter missing from the row also comes back as Needed.
    const auto colorOf = [&](int row, const char* letter) {
        for (const ClueLetter& entry : model.hintRows()[row].letters())
            if (entry.letter == letter)
                return entry.color;
        return ClueLetterColor::Needed;
    };
    EXPECT_EQ(colorOf(1, "W"), ClueLetterColor::Finished);
    EXPECT_EQ(colorOf(1, "O"), ClueLetterColor::Needed);
    // Cell 6 is in row 1, so that row's clue becomes highlighted; its finished letters change
    // colour while O, still needed, keeps its own.
    model.ActivateCell(6);
    EXPECT_EQ(colorOf(1, "W"), ClueLetterColor::FinishedHighlighted);
    EXPECT_EQ(colorOf(1, "O"), ClueLetterColor::Needed);
    model.KeyPressed("O");
    // Finished is judged per clue: O counts as finished in row 1 although cell 4 in row 0 is still
    // open. The active cell has moved on to 7, in the same row, so the highlight stays.
    EXPECT_EQ(colorOf(1, "O"), ClueLetterColor::FinishedHighlighted);
    model.ActivateCell(0);
    EXPECT_EQ(colorOf(1, "W"), ClueLetterColor::Finished);
}

} // namespace
