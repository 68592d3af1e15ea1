/*
 * Checks the rules of a single puzzle cell and its lock without any board or user interface. A
 * cell starts from a solution and a puzzle entry, which together decide whether it is solved,
 * locked or open, what it shows and how its text is classed. After that, typed values solve it and
 * unlocked sides open it. The lock is also tested alone, for its side bits, for reporting the
 * opening and for the side a tutorial points at.
 */
#include "game/puzzle/model/PuzzleCell.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

// One start state: the two entries a cell is given and what it must report right after Initialize.
// The label is empty unless the cell starts solved.
struct CellCase {
    const char* name;
    const char* solution;
    const char* puzzle;
    bool solved;
    LockDirection locked;
    const char* label;
    bool letterCell;
    bool space;
    bool poppable; // isLetter
};

class CellStart : public testing::TestWithParam<CellCase> {};

TEST_P(CellStart, FollowsItsSolutionAndPuzzleEntries)
{
    const CellCase& c = GetParam();
    PuzzleCell cell;
    // Initialize returns the solved state itself, so the result and the getter must agree.
    EXPECT_EQ(cell.Initialize(1, 2, c.solution, c.puzzle), c.solved);
    EXPECT_EQ(cell.solved(), c.solved);
    EXPECT_EQ(cell.lock().lockedDirections(), c.locked);
    EXPECT_EQ(cell.locked(), c.locked != LockDirection::Undefined);
    // Open means neither solved nor locked; a cell that is only unsolved may still be waiting for
    // its neighbours.
    EXPECT_EQ(cell.isOpen(), !c.solved && c.locked == LockDirection::Undefined);
    EXPECT_EQ(cell.label(), c.label);
    EXPECT_EQ(cell.isLetterCell(), c.letterCell);
    EXPECT_EQ(cell.isSpace(), c.space);
    EXPECT_EQ(cell.isLetter(), c.poppable);
    EXPECT_EQ(cell.i(), 1);
    EXPECT_EQ(cell.j(), 2);
    EXPECT_EQ(cell.state(), PlayfieldCellState::Default);
}

// Short names keep the table below readable; None stands for a lock without any side.
constexpr auto None = LockDirection::Undefined;
constexpr auto Top = LockDirection::Top;
constexpr auto Right = LockDirection::Right;
constexpr auto Bottom = LockDirection::Bottom;
constexpr auto Left = LockDirection::Left;

// An entry equal to the solution solves the cell, with case mattering: "a" does not solve "A".
// Otherwise a number from 1 to 15 locks sides by bits, top 1, right 2, bottom 4, left 8, so "5" is
// top and bottom and " 10 " is right and left. Full stop, comma and apostrophe start solved
// whatever the entry, and their labels get two spaces. The letter cell test accepts one letter of
// any script, while isLetter is wider: digits, a tab and even an empty solution pass it, but a
// plain space and the punctuation do not.
INSTANTIATE_TEST_SUITE_P(
    Entries, CellStart,
    testing::Values(
        CellCase{"Solved", "A", "A", true, None, "A", true, false, true}, CellCase{"LowerCaseEntry", "A", "a", false, None, "", true, false, true},
        CellCase{"LockedTopAndBottom", "A", "5", false, Top | Bottom, "", true, false, true},
        CellCase{"UnknownEntry", "A", "x", false, None, "", true, false, true},
        CellCase{"LockWithSpaces", "A", " 10 ", false, Right | Left, "", true, false, true},
        CellCase{"LockWithPlus", "A", "+2", false, Right, "", true, false, true},
        CellCase{"LockedAllSides", "A", "15", false, Top | Right | Bottom | Left, "", true, false, true},
        // Values outside the four side bits would keep the cell shut for good.
        CellCase{"LockPastTheSides", "A", "16", false, None, "", true, false, true}, CellCase{"NegativeLock", "A", "-1", false, None, "", true, false, true},
        CellCase{"HugeLock", "A", "99999999999", false, None, "", true, false, true},
        CellCase{"FullStop", ".", "0", true, None, ".  ", false, false, false},
        CellCase{"Comma", ",", "7", true, None, ",  ", false, false, false},
        CellCase{"Apostrophe", "'", "'", true, None, "'  ", false, false, false},
        CellCase{"OpenSpace", " ", "0", false, None, "", false, true, false}, CellCase{"ShownSpace", " ", " ", true, None, " ", false, true, false},
        CellCase{"Nothing", "", "", true, None, "", false, true, true}, CellCase{"Tab", "\t", "0", false, None, "", false, true, true},
        CellCase{"Dash", "-", "-", true, None, "-", false, false, false},
        CellCase{"AccentedCapital", "\xC3\x89", "0", false, None, "", true, false, true}, // É
        CellCase{"GreekCapital", "\xCE\xA9", "0", false, None, "", true, false, true}, // Ω
        CellCase{"Digit", "1", "0", false, None, "", false, false, true}, CellCase{"TwoLetters", "AB", "0", false, None, "", false, false, true},
        CellCase{"BrokenUtf8", "\xC3", "0", false, None, "", false, false, true},
        CellCase{"OverlongUtf8", "\xC0\x81", "0", false, None, "", false, false, true},
        CellCase{"Cherokee", "\xE1\x8E\xA0", "0", false, None, "", true, false, true},
        CellCase{"Deseret", "\xF0\x90\x90\x80", "0", false, None, "", true, false, true},
        CellCase{"ArabicIndicDigit", "\xD9\xA3", "0", false, None, "", false, false, true},
        CellCase{"ZeroWidthSpace", "\xE2\x80\x8B", "0", false, None, "", false, false, true}), // not white space
    CaseName());

TEST(PuzzleCell, TypedValueMustMatchExactly)
{
    PuzzleCell cell;
    cell.Initialize(0, 0, "E", "0");
    // Neither a different case nor extra characters count as a match, and a refused value leaves
    // the cell unsolved with an empty label.
    EXPECT_FALSE(cell.SetValue("e"));
    EXPECT_FALSE(cell.SetValue("EE"));
    EXPECT_FALSE(cell.solved());
    EXPECT_EQ(cell.label(), "");
    EXPECT_TRUE(cell.SetValue("E"));
    EXPECT_TRUE(cell.solved());
    EXPECT_EQ(cell.label(), "E");
    // Once solved the cell is disabled as well.
    EXPECT_TRUE(cell.disabled());
}

TEST(PuzzleCell, UnlockingASideThatIsNotLockedChangesNothing)
{
    PuzzleCell cell;
    cell.Initialize(0, 0, "E", "1");
    // Entry "1" locks the top alone. False means that the call did not open the cell, and the lock
    // keeps its sides.
    EXPECT_FALSE(cell.UnlockDirection(LockDirection::Right));
    EXPECT_EQ(cell.lock().lockedDirections(), LockDirection::Top);
    EXPECT_TRUE(cell.UnlockDirection(LockDirection::Top));
    EXPECT_FALSE(cell.locked());
    EXPECT_TRUE(cell.isOpen());
}

TEST(PuzzleCellLock, LastSideReportsTheOpening)
{
    PuzzleCellLock lock;
    lock.Initialize(LockDirection::Top | LockDirection::Left);
    EXPECT_TRUE(lock.isActive());
    // With several sides asked for, one locked side is enough: left is locked, bottom is not, and
    // the answer is true.
    EXPECT_TRUE(lock.IsDirectionLocked(LockDirection::Left | LockDirection::Bottom));
    EXPECT_FALSE(lock.IsDirectionLocked(LockDirection::Bottom));
    // UnlockDirection returns true just for the call that removes the last side. Top leaves left
    // still locked, so it returns false even though it changed the lock.
    EXPECT_FALSE(lock.UnlockDirection(LockDirection::Top));
    EXPECT_TRUE(lock.isActive());
    EXPECT_TRUE(lock.UnlockDirection(LockDirection::Left));
    EXPECT_FALSE(lock.isActive());
    // The starting sides are kept unchanged after the lock has opened.
    EXPECT_EQ(lock.directionsInit(), LockDirection::Top | LockDirection::Left);

    PuzzleCellLock none;
    none.Initialize(LockDirection::Undefined);
    EXPECT_FALSE(none.isActive());
}

TEST(PuzzleCellLock, TutorialPrefersLeftThenRightThenTopThenBottom)
{
    struct Case {
        LockDirection locked;
        LockDirection pointed;
    };
    // The pairs pin left over top, top over bottom and right over bottom. A lock without sides has
    // nothing to point at and gives None.
    for (const Case& c : {Case{Top | Left, Left}, Case{Top | Bottom, Top}, Case{Right | Bottom, Right},
                          Case{Bottom, Bottom}, Case{None, None}}) {
        PuzzleCellLock lock;
        lock.Initialize(c.locked);
        EXPECT_EQ(lock.GetRandomTutorialLockDirection(), c.pointed) << static_cast<int>(c.locked);
    }
}

} // namespace
