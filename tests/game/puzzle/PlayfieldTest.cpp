/*
 * Plays whole puzzle levels on a real board and checks what the player would see, hear of and have
 * saved. A level is a width, a string of answers and a string of start entries, one character per
 * cell, read row by row; the fixture builds the board and keyboard from it and collects raised
 * events, solved durations and vibrator calls. Typing and tapping act at once on the model, active
 * cell and save, while animations need the driver to advance time, so many tests check a state
 * first, wait, and then check how it settled. The later tests measure layout and scrolling.
 */
#include "game/puzzle/BoardFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "game/puzzle/KeyboardKey.h"
#include "game/puzzle/PlayfieldCellLock.h"
#include "game/puzzle/PlayfieldHint.h"
#include "game/puzzle/PlayfieldRow.h"
#include "game/puzzle/TutorialHand.h"
#include "game/ui/ButtonExt.h"

#include <gmock/gmock.h>

#include <cmath>

namespace {

using Strings = std::vector<std::string>;

// H E L L O / W O R L D with W, L and D given: cells 0-4, 6 and 7 are open.
GlyphicaLevel HelloWorld() { return MakeLevel(5, "HELLOWORLD", ".....=..=="); }

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class PlayfieldTest : public BoardFixture {};

TEST_F(PlayfieldTest, ARightLetterSolvesTheCellRecordsItAndMovesOnToTheNextOpenCell)
{
    // The build itself picks the first open cell, so cell 0 is selected and its column and row
    // clues are lit before any input.
    Build(HelloWorld());
    ASSERT_EQ(board->activeCell(), 0);
    EXPECT_TRUE(Cell(0).selectionShown());
    EXPECT_TRUE(board->hintCols()[0]->highlighted());
    EXPECT_TRUE(board->hintRows()[0]->highlighted());

    Type("H");
    EXPECT_EQ(events, Strings{"smile"});
    EXPECT_TRUE(Cell(0).solved());
    EXPECT_EQ(Shown(0), "H");
    // The save is written on the keystroke, not when the letter's animation ends.
    EXPECT_EQ(CellsStates()[0], 1);
    EXPECT_EQ(board->activeCell(), 1);
    EXPECT_FALSE(Cell(0).selectionShown());
    EXPECT_TRUE(Cell(1).selectionShown());
    EXPECT_FALSE(board->hintCols()[0]->highlighted());
    EXPECT_TRUE(board->hintCols()[1]->highlighted());
    // A solved cell refuses taps, which is why its button goes to Disabled.
    EXPECT_EQ(Cell(0).button()->state(), ButtonExtState::Disabled);

    Type("EL");
    // L is the answer of cells 2, 3 and 8. Cell 8 is given and "EL" solves cell 2, so the key must
    // stay usable until cell 3 is done too.
    EXPECT_FALSE(keyboard->GetKey("L")->disabled()) << "cell 3 still needs an L";
    Type("L");
    EXPECT_TRUE(keyboard->GetKey("L")->disabled()) << "every L is solved";
    // Background colours are checked after a wait, when cell 0 has reached its solved colour. Cell
    // 4 is active by now but still has the open colour, since selection is shown separately.
    driver.Wait(0.5);
    EXPECT_EQ(Cell(0).background()->color(), BoardTheme::Instance().cellSolved);
    EXPECT_EQ(Cell(4).background()->color(), BoardTheme::Instance().cellOpen);
}

TEST_F(PlayfieldTest, AWrongLetterShakesAwayAndCountsAsAMistakeOnlyAfterTheTutorial)
{
    const struct {
        TutorialState tutorial;
        int mistakes;
    } cases[] = {{TutorialState::Level1Step9FinishLastWord, 0}, {TutorialState::PlayButton, 1}};
    // The two passes differ in tutorial state alone: an unfinished lesson step leaves the mistake
    // count at 0, a later state raises it to 1. Both raise the "mistake" event and show the same
    // animation.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tutorial));
        // The scene and the event list are emptied so that the one-entry comparison below covers
        // this pass alone.
        events.clear();
        runtime.DestroySceneRoots();
        Build(HelloWorld(), {}, c.tutorial);
        Type("Z");
        EXPECT_EQ(events, Strings{"mistake"});
        EXPECT_EQ(Mistakes(), c.mistakes);
        // The wrong letter is shown at once in its own colour, but the cell stays unsolved and
        // active, so the player can type again without tapping.
        EXPECT_EQ(Shown(0), "Z");
        EXPECT_EQ(Cell(0).label()->color(), BoardTheme::Instance().letterWrong);
        EXPECT_FALSE(Cell(0).solved());
        EXPECT_EQ(board->activeCell(), 0);
        driver.Wait(1.0);
        EXPECT_EQ(Shown(0), "") << "the wrong letter fades out and is cleared";
        EXPECT_EQ(CellsStates()[0], 0);
        EXPECT_TRUE(Cell(0).selectionShown());
    }
}

TEST_F(PlayfieldTest, ARightLetterRightAfterAWrongOneStaysShown)
{
    Build(HelloWorld());
    // H arrives while the shake and fade of Z are still due. If they ran on, they would clear the
    // label or leave it faded or tilted, hence the checks of text, alpha, rotation and colour.
    Type("ZH");
    // Longer than the 1.0 s after which the test above finds a wrong letter cleared, so a late
    // clearing of H would show here.
    driver.Wait(1.5);
    EXPECT_EQ(Shown(0), "H");
    EXPECT_FLOAT_EQ(Cell(0).label()->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(Cell(0).label()->rectTransform().localRotation(), 0.0f);
    EXPECT_EQ(Cell(0).label()->color(), BoardTheme::Instance().letterRight);
    EXPECT_TRUE(Cell(0).solved());
}

TEST_F(PlayfieldTest, TheLastOpenCellSolvesTheLevelOnceWithTheLengthOfThePop)
{
    Build(HelloWorld());
    // Seven keys finish the grid: after HELLO the active cell skips the given W and goes to cell 6
    // for O, then 7 for R.
    Type("HELLOOR");
    EXPECT_EQ(events, (Strings{"smile", "smile", "smile", "smile", "smile", "smile", "smile", "solved"}));
    ASSERT_EQ(solvedSeconds.size(), 1u);
    // The pops start 0.05 s apart, so ten letters add nine steps: 0.7 + 0.45 = 1.15 s. Given
    // letters pop as well, so the count is ten and not the seven typed.
    EXPECT_NEAR(solvedSeconds[0], 0.7f + 0.05f * 9.0f, 1e-5f) << "ten letter cells";
    // With no open cell left the active index is -1, and no cell may keep its selection frame.
    EXPECT_EQ(board->activeCell(), -1);
    for (PlayfieldCell* cell : board->cells())
        EXPECT_FALSE(cell->selectionShown());

    // The first cell pops at 0.2 s, is biggest at 0.4 s and back at 0.7 s.
    driver.Wait(0.4);
    EXPECT_GT(Cell(0).label()->rectTransform().localScale().x, 1.5f);
    // Brings the total to 1.4 s, past the 1.15 s at which the last letter is back to its normal
    // size.
    driver.Wait(1.0);
    for (PlayfieldCell* cell : board->cells())
        EXPECT_FLOAT_EQ(cell->label()->rectTransform().localScale().x, 1.0f);
    EXPECT_EQ(events.size(), 8u) << "nothing more is raised";
}

TEST_F(PlayfieldTest, WithLessMotionTheLettersDimTogetherInPlaceOfTheWave)
{
    // Set before the build so that the board runs with the setting from its first frame.
    SavesManager::settingsSaves()->reduceMotion = true;
    Build(HelloWorld());
    Type("HELLOOR");
    ASSERT_EQ(solvedSeconds.size(), 1u);
    EXPECT_NEAR(solvedSeconds[0], 0.7f, 1e-5f) << "every letter at once, however many";
    // Falls inside the 0.7 s dim, when all ten letters are below half alpha together. In the wave
    // the later letters would lag behind and the scale would change.
    driver.Wait(0.45);
    for (PlayfieldCell* cell : board->cells()) {
        EXPECT_LT(cell->label()->alpha(), 0.5f) << cell->gameObject().name();
        EXPECT_FLOAT_EQ(cell->label()->rectTransform().localScale().x, 1.0f) << "nothing grows";
    }
    driver.Wait(1.0);
    for (PlayfieldCell* cell : board->cells())
        EXPECT_FLOAT_EQ(cell->label()->alpha(), 1.0f);
}

// The first level's lesson: the hand on "H", the arrows at its clues and "H" pulsing in them.
TEST_F(PlayfieldTest, WithLessMotionTheLessonsLoopsRestAfterTheirFirstCyclesStillPointing)
{
    SavesManager::settingsSaves()->reduceMotion = true;
    // This tutorial state is the lesson for the first letter. The lesson is then enabled and
    // processed by hand, which brings up the hand.
    Build(HelloWorld(), {}, TutorialState::Level1Step1Letter1);
    board->SetTutorialEnabled(true);
    board->ProcessTutorial();
    driver.Wait(3.0);
    ASSERT_NE(board->tutorialHand(), nullptr);
    // DueNowBecause lists what still asks for frames. The tween manager is in it at 3 s, and by 8
    // s the list must be empty: a loop that never rested would keep the game drawing for an idle
    // player.
    EXPECT_THAT(runtime.DueNowBecause(), testing::Contains("Engine.TweenManager")) << "still in its first cycles";
    driver.Wait(5.0);
    EXPECT_THAT(runtime.DueNowBecause(), testing::IsEmpty());
    ASSERT_NE(board->tutorialHand(), nullptr) << "the hand stays where to tap";
    // The hand must come to rest at its normal size, not frozen in the middle of a pulse.
    EXPECT_FLOAT_EQ(board->tutorialHand()->rectTransform().localScale().x, 1.0f);
}

TEST_F(PlayfieldTest, PunctuationAndSpacesDoNotPopSoTheyDoNotLengthenTheEnd)
{
    // "HI, YOU" on one row: the comma and the space are given, five letters pop.
    Build(MakeLevel(7, "HI, YOU", "..=  .."));
    Type("HIYOU");
    ASSERT_EQ(solvedSeconds.size(), 1u);
    // Five letters make four steps of 0.05 s: 0.7 + 0.2 = 0.9 s. Counting all seven cells would
    // give 1.0 s.
    EXPECT_NEAR(solvedSeconds[0], 0.7f + 0.05f * 4.0f, 1e-5f);
}

TEST_F(PlayfieldTest, TheDebugCompletionSolvesTheRestAndCompletesTheLevelOnce)
{
    Build(HelloWorld());
    Type("HE");
    board->NeedToCompleteLevel();
    // Two smiles come from the typed H and E. The cells filled by the completion raise none, and
    // the level is reported solved once.
    EXPECT_EQ(events, (Strings{"smile", "smile", "solved"}));
    // Cells 5, 8 and 9 were given, so they stay 0 in the save although they are solved on the
    // board.
    EXPECT_EQ(CellsStates(), (std::vector<int>{1, 1, 1, 1, 1, 0, 1, 1, 0, 0}));
    EXPECT_EQ(Shown(7), "R");
    board->NeedToCompleteLevel();
    EXPECT_EQ(events.size(), 3u) << "a finished grid has nothing left to complete";
}

TEST_F(PlayfieldTest, ALetterFeelsRightOrWrongOnceItLandsAndARightOneCancelsAWrongOne)
{
    Build(HelloWorld());
    // Drops whatever the build recorded, so that the list holds the feedback of the typed letter
    // alone.
    vibrator->calls.clear();
    Type("H");
    EXPECT_TRUE(vibrator->calls.empty()) << "the feedback comes when the letter has landed";
    driver.Wait(0.3);
    // The calls are recorded and later compared with each other, so the test holds for any two
    // differing vibration patterns.
    const std::vector<std::string> right = vibrator->calls;
    ASSERT_FALSE(right.empty());

    vibrator->calls.clear();
    Type("Z");
    driver.Wait(0.3);
    const std::vector<std::string> wrong = vibrator->calls;
    ASSERT_FALSE(wrong.empty());
    EXPECT_NE(wrong, right);

    vibrator->calls.clear();
    // Both letters go in before time advances, so the feedback for Z is still pending when E
    // solves the cell. The recorded calls must equal those of a right letter alone, with nothing
    // of Z before or after them.
    Type("ZE");
    driver.Wait(0.3);
    EXPECT_EQ(vibrator->calls, right) << "the wrong letter's feedback never plays";
}

TEST_F(PlayfieldTest, SolvesMoveToTheNextOpenCellAndWrapAround)
{
    Build(MakeLevel(5, "ABCDE", "....."));
    TapCell(2);
    EXPECT_EQ(board->activeCell(), 2);
    TapCell(2);
    EXPECT_EQ(board->activeCell(), 2) << "tapping the active cell changes nothing";
    EXPECT_TRUE(Cell(2).selectionShown());
    Type("C");
    EXPECT_EQ(board->activeCell(), 3);
    TapCell(4);
    Type("E");
    // Cells 0, 1 and 3 are open at this point. The search runs forward from the solved cell 4 and
    // wraps, so it lands on 0 and not on the nearer cell 3.
    EXPECT_EQ(board->activeCell(), 0) << "past the end the search starts again at the top";
    TapCell(4);
    EXPECT_EQ(board->activeCell(), 0) << "a solved cell takes no taps";

    // The two integers are row and column, here cell 1. Cell 0 is active and still open, but the
    // search starts from the hinted cell: 2 is solved, so 3 becomes active.
    board->SolveCellWithIndex(0, 1);
    EXPECT_EQ(board->activeCell(), 3) << "a hint moves on from the hinted cell";
    EXPECT_EQ(Shown(1), "B");
    EXPECT_EQ(CellsStates()[1], 1);
}

TEST_F(PlayfieldTest, ASavedFinishedGridIsSolvedAgainWhileTheBoardBuilds)
{
    // The saved list holds the indexes of the solved open cells; the given cells 5, 8 and 9 are
    // not part of it.
    Build(HelloWorld(), {0, 1, 2, 3, 4, 6, 7});
    EXPECT_EQ(events, Strings{"solved"}) << "no smile: nothing was typed";
    ASSERT_EQ(solvedSeconds.size(), 1u);
    EXPECT_NEAR(solvedSeconds[0], 1.15f, 1e-5f);
    EXPECT_EQ(board->activeCell(), -1);
    const std::string answers = "HELLOWORLD";
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(Shown(k), std::string(1, answers[static_cast<std::size_t>(k)]));
    // These are all the letters of the answers, and each of their keys must be off because none is
    // needed any more.
    for (const char* letter : {"H", "E", "L", "O", "W", "R", "D"})
        EXPECT_TRUE(keyboard->GetKey(letter)->disabled()) << letter;
}

TEST_F(PlayfieldTest, ALockOpensSideBySideAndTheCellTakesTapsAtOnce)
{
    // Cell 4 waits for the cell above (1) and the cell to its left (3).
    Build(MakeLevel(3, "ABCDEF", "....9."));
    // Entry 9 is the sum of the side bits 1 for top and 8 for left, so just those two markers
    // show.
    PlayfieldCellLock& lock = *Cell(4).gameObject().GetComponentInChildren<PlayfieldCellLock>(true);
    ASSERT_TRUE(lock.gameObject().activeSelf());
    EXPECT_TRUE(lock.MarkerWithDirection(LockDirection::Top)->gameObject().activeSelf());
    EXPECT_TRUE(lock.MarkerWithDirection(LockDirection::Left)->gameObject().activeSelf());
    EXPECT_FALSE(lock.MarkerWithDirection(LockDirection::Right)->gameObject().activeSelf());
    EXPECT_FALSE(lock.MarkerWithDirection(LockDirection::Bottom)->gameObject().activeSelf());
    // A marker belongs to one side, so a combination of sides finds none and yields null.
    EXPECT_EQ(lock.MarkerWithDirection(LockDirection::Top | LockDirection::Left), nullptr);
    EXPECT_EQ(Cell(4).button()->state(), ButtonExtState::Disabled);

    // B solves cell 1, directly above the lock, and opens its top side. The left side still waits
    // for cell 3, so the cell stays locked and the padlock stays visible.
    Type("AB");
    driver.Wait(0.3);
    EXPECT_FALSE(lock.MarkerWithDirection(LockDirection::Top)->gameObject().activeSelf());
    EXPECT_TRUE(lock.gameObject().activeSelf());
    EXPECT_TRUE(Cell(4).locked());
    driver.Wait(1.0);

    // C fills cell 2 and D fills cell 3, which opens the last side. The model unlocks on the
    // keystroke, while the padlock object stays active until its animation ends.
    Type("CD");
    EXPECT_FALSE(Cell(4).locked());
    EXPECT_EQ(Cell(4).button()->state(), ButtonExtState::Normal) << "tappable while the padlock still animates";
    EXPECT_TRUE(lock.gameObject().activeSelf());
    EXPECT_EQ(board->activeCell(), 4) << "the opened cell is the next open one";
    EXPECT_TRUE(Cell(4).selectionShown());
    driver.Wait(1.0);
    EXPECT_FALSE(lock.gameObject().activeSelf()) << "the padlock opened, faded and went";
}

TEST_F(PlayfieldTest, ARestoredSaveOpensLocksWithoutAnimation)
{
    // Cells 1 and 3 are the two neighbours the lock waits for, so restoring them opens both sides
    // during the build. No time is advanced before the checks: the padlock must already be
    // inactive.
    Build(MakeLevel(3, "ABCDEF", "....9."), {1, 3});
    EXPECT_FALSE(Cell(4).locked());
    EXPECT_FALSE(Cell(4).gameObject().GetComponentInChildren<PlayfieldCellLock>(true)->gameObject().activeSelf());
    EXPECT_EQ(board->activeCell(), 0) << "the first open cell once the build is done";
}

TEST_F(PlayfieldTest, CluesMaskSecretsUntilSolvedAndColourNeededAndFinishedLetters)
{
    const BoardTheme& theme = BoardTheme::Instance();
    Build(MakeLevel(3, "HEYYEH", "......", {"E"}));
    // Finds the first label for a letter. It throws when there is none, so a missing clue letter
    // ends the test with its name in place of a bad reference.
    auto labelOf = [](const PlayfieldHint& clue, const std::string& letter) -> Engine::Label& {
        for (const auto& [value, label] : clue.letters())
            if (value == letter)
                return *label;
        throw std::runtime_error("no clue letter " + letter);
    };
    // The first child of a clue label is the cover over a secret letter. While it is active the
    // label's text is three spaces, so the letter is not in the text either.
    auto masked = [](const Engine::Label& label) { return label.gameObject().GetChild(0)->activeSelf(); };
    PlayfieldHint& column1 = *board->hintCols()[1];
    PlayfieldHint& row0 = *board->hintRows()[0];
    PlayfieldHint& row1 = *board->hintRows()[1];
    for (PlayfieldHint* clue : {&column1, &row0, &row1}) {
        EXPECT_EQ(labelOf(*clue, "E").text(), "   ");
        EXPECT_TRUE(masked(labelOf(*clue, "E")));
    }
    EXPECT_FALSE(masked(labelOf(row0, "H")));
    EXPECT_EQ(row0.gameObject().GetComponent<Engine::Image>()->color(), theme.clueHighlighted);
    EXPECT_EQ(row1.gameObject().GetComponent<Engine::Image>()->color(), theme.clueBackground);

    Type("H");
    EXPECT_EQ(labelOf(row0, "H").color(), theme.clueFinishedHighlighted) << "finished, in the active row";
    EXPECT_EQ(labelOf(row0, "Y").color(), theme.clueNeeded);
    // The H of row 1 is cell 5. A clue letter is finished by the cells of its own row or column,
    // not by the same letter solved elsewhere.
    EXPECT_EQ(labelOf(row1, "H").color(), theme.clueNeeded) << "row 1 still needs its H";

    Type("E");
    for (PlayfieldHint* clue : {&column1, &row0, &row1}) {
        EXPECT_EQ(labelOf(*clue, "E").text(), "E") << "revealed in every clue at once";
        EXPECT_FALSE(masked(labelOf(*clue, "E")));
    }
    // Revealing and finishing are separate: solving cell 1 uncovers E everywhere, but cell 4 still
    // needs its own E, so row 1 keeps the needed colour.
    EXPECT_EQ(labelOf(row1, "E").color(), theme.clueNeeded);

    Type("Y");
    EXPECT_EQ(board->activeCell(), 3);
    EXPECT_EQ(labelOf(row0, "H").color(), theme.clueFinished) << "row 0 lost the highlight";
    EXPECT_EQ(row0.gameObject().GetComponent<Engine::Image>()->color(), theme.clueBackground);
}

TEST_F(PlayfieldTest, CluesShowTheirLettersInTheShuffledOrder)
{
    Build(HelloWorld());
    const PuzzleModel& model = board->model();
    // The letters on screen, left to right for a row clue and top to bottom for a column clue.
    auto shown = [](const PlayfieldHint& clue, bool column) {
        std::vector<std::pair<float, std::string>> placed;
        for (const auto& [letter, label] : clue.letters()) {
            const Engine::Vector2 at = label->rectTransform().position();
            // World y grows upward, so it is negated for a column: the ascending sort then reads
            // from top to bottom.
            placed.emplace_back(column ? -at.y : at.x, letter);
        }
        std::sort(placed.begin(), placed.end());
        Strings letters;
        for (const auto& entry : placed)
            letters.push_back(entry.second);
        return letters;
    };
    // Display order is a list of indexes into the clue's letters, which are kept in the order they
    // were added.
    auto expected = [](const PuzzleClue& rules) {
        Strings letters;
        for (const int added : rules.displayOrder())
            letters.push_back(rules.letters()[static_cast<std::size_t>(added)].letter);
        return letters;
    };
    for (std::size_t i = 0; i < board->hintRows().size(); ++i)
        EXPECT_EQ(shown(*board->hintRows()[i], false), expected(model.hintRows()[i])) << "row " << i;
    for (std::size_t j = 0; j < board->hintCols().size(); ++j)
        EXPECT_EQ(shown(*board->hintCols()[j], true), expected(model.hintCols()[j])) << "column " << j;
    // Without this check an unshuffled order would pass the comparisons above just as well.
    EXPECT_NE(expected(model.hintRows()[1]), (Strings{"W", "O", "R", "L", "D"})) << "the row is shuffled";
}

TEST_F(PlayfieldTest, FinishingARowFillsItsGapAndRaisesGlee)
{
    // "SO BE" over "ABCDE": the gap's column still needs C, its row only E.
    Build(MakeLevel(5, "SO BEABCDE", "==.=......"));
    // Cells 0, 1 and 3 are given and cell 2 is the open gap, so E in cell 4 is the last letter row
    // 0 needs. Finishing the row is enough to fill the gap, although its column is not done.
    TapCell(4);
    Type("E");
    EXPECT_EQ(events, (Strings{"smile", "glee"}));
    EXPECT_TRUE(Cell(2).solved());
    EXPECT_EQ(CellsStates()[2], 0) << "a filled gap is not a solved cell of the save";
}

TEST_F(PlayfieldTest, ARowFinishedFromTheStartFillsItsGapWithGleeWhileTheBoardBuilds)
{
    // "SO BE" all given, its gap open; the gap's column still needs C.
    Build(MakeLevel(5, "SO BEABCDE", "==.==....."));
    // The row is complete before any input, so glee comes alone, without the smile of a typed
    // letter.
    EXPECT_EQ(events, (Strings{"glee"}));
    EXPECT_TRUE(Cell(2).solved());
    EXPECT_EQ(CellsStates()[2], 0);
}

TEST_F(PlayfieldTest, ASideMarkerFadesOverAFifthOfASecondWithOrWithoutAnimation)
{
    for (const bool animated : {true, false}) {
        Build(MakeLevel(3, "ABCDEF", "....9."));
        PlayfieldCellLock& lock = *Cell(4).gameObject().GetComponentInChildren<PlayfieldCellLock>(true);
        Engine::Image& top = *lock.MarkerWithDirection(LockDirection::Top);
        const float alpha = top.color().a;
        // Here the first argument is the cell index and the second the animation flag. Cell 1 lies
        // above the lock, so this opens its top side.
        board->SolveCellWithIndex(1, animated);
        // Halfway through the 0.2 s fade the marker is still active with a lower alpha. The next
        // wait brings the total to 0.25 s, when it must be gone in both passes.
        driver.Wait(0.1);
        EXPECT_TRUE(top.gameObject().activeSelf()) << animated;
        EXPECT_GT(top.color().a, 0.0f) << animated;
        EXPECT_LT(top.color().a, alpha) << animated;
        driver.Wait(0.15);
        EXPECT_FALSE(top.gameObject().activeSelf()) << animated;
        // Removes this pass's canvas, so the next pass builds its board without the old one
        // present.
        runtime.Destroy(*runtime.Find("Canvas"));
        driver.Frame();
    }
}

TEST_F(PlayfieldTest, CellsFitTheBoardUpToTheLargestSideAndFollowItsRectangle)
{
    for (const int n : {5, 8, 10}) {
        SCOPED_TRACE(n);
        runtime.DestroySceneRoots();
        std::string answers, start;
        // Makes three equal rows from the first n letters, so the number of columns alone drives
        // the cell size.
        for (int i = 0; i < 3; ++i) {
            answers += std::string("ABCDEFGHIJ").substr(0, static_cast<std::size_t>(n));
            start += std::string(static_cast<std::size_t>(n), '.');
        }
        Build(MakeLevel(n, answers, start));
        const float side = board->layout().cell;
        // Five columns leave room to spare, so the side stops at its maximum. The wider grids are
        // checked just for fitting.
        if (n == 5) {
            EXPECT_FLOAT_EQ(side, Playfield::_cellMaxSize);
        }
        EXPECT_FLOAT_EQ(Cell(0).sizeDelta().x, side);
        EXPECT_FLOAT_EQ(board->rows()[0]->rectTransform().sizeDelta().y, side);
        EXPECT_FLOAT_EQ(board->hintCols()[0]->rectTransform().sizeDelta().x, side);
        EXPECT_FLOAT_EQ(board->hintRows()[0]->rectTransform().sizeDelta().y, side);
        const Engine::Rect area = board->rectTransform().WorldBounds();
        const Engine::Rect clue = board->hintRows()[2]->rectTransform().WorldBounds();
        // The half unit allows for rounding in the layout.
        EXPECT_GE(Cell(0).rectTransform().WorldBounds().x, area.x - 0.5f) << "the grid and its clues inside the board";
        EXPECT_LE(clue.xMax(), area.xMax() + 0.5f);
        EXPECT_GE(clue.y, area.y - 0.5f) << "three rows fit a board 1000 tall";

        // A board half as wide shrinks its cells, and the clues follow.
        board->rectTransform().SetSizeDelta({610.0f, kBoardHeight});
        // The new size is applied by an explicit layout call, after which cells and clues must
        // share the smaller side again.
        board->LayOut();
        EXPECT_LT(board->layout().cell, side);
        EXPECT_FLOAT_EQ(Cell(0).sizeDelta().x, board->layout().cell);
        EXPECT_FLOAT_EQ(board->hintRows()[0]->rectTransform().sizeDelta().y, board->layout().cell);
        EXPECT_LE(board->hintRows()[2]->rectTransform().WorldBounds().xMax(), board->rectTransform().WorldBounds().xMax() + 0.5f);
    }
}

TEST_F(PlayfieldTest, AShortGridSitsCentredBelowTheColumnCluesAndATallOneRightUnderThem)
{
    // Two rows of 140 with two-letter column clues of the largest letters in a
    // 1000-unit viewport whose content keeps 40 below: header 52 + 2 x 50 x 1.2 = 172,
    // centre 480, offset 480 - (281 + 172) / 2 + 172, whole units.
    Build(HelloWorld());
    const BoardTheme& theme = BoardTheme::Instance();
    // The 172 below holds only at the largest clue font, so the test stops here if the font was
    // reduced.
    ASSERT_FLOAT_EQ(board->layout().clueFont, theme.clueFontSize);
    EXPECT_FLOAT_EQ(board->topHeader()->sizeDelta().y, 172.0f);
    // 480 - 226.5 + 172 = 425.5, cut to 425. The same number places the header, clips the rows and
    // pads the content; if one differed, rows would overlap the clues or leave a gap under them.
    EXPECT_FLOAT_EQ(board->topHeader()->anchoredPosition().y, -425.0f);
    EXPECT_FLOAT_EQ(board->rowsMask()->padding().top, 425.0f) << "rows scrolled up go under the clues, clipped";
    EXPECT_FLOAT_EQ(board->contentLayout()->padding().top, 425.0f);
    const float headerBottom = board->topHeader()->WorldBounds().y;
    const float gridTop = board->rows()[0]->rectTransform().WorldBounds().yMax();
    EXPECT_NEAR(headerBottom, gridTop, 0.5f) << "the clues sit right on the grid";

    runtime.DestroySceneRoots();
    // Twenty rows of a letter each: every column clue has twenty letters, and the
    // puzzle is taller than the viewport, so the grid starts right under the header.
    std::string answers, start;
    // The rows run from AAAAA to TTTTT, so no letter repeats within a column.
    for (int i = 0; i < 20; ++i) {
        answers += std::string(5, static_cast<char>('A' + i));
        start += ".....";
    }
    Build(MakeLevel(5, answers, start));
    EXPECT_TRUE(board->layout().scrolls);
    EXPECT_FLOAT_EQ(board->layout().cell, theme.cellMinSize) << "cells shrink to their floor, then the grid scrolls";
    // Same sum as for the short grid, two paddings plus a step for each letter, but with the font
    // read back from the layout, since it may have shrunk.
    const float header = 2.0f * theme.clueColumnPadding + 20.0f * board->layout().clueFont * theme.clueColumnStep;
    EXPECT_FLOAT_EQ(board->topHeader()->sizeDelta().y, header);
    EXPECT_FLOAT_EQ(board->contentLayout()->padding().top, header);
}

TEST_F(PlayfieldTest, TheGridScrollsToBringTheActiveRowIntoView)
{
    std::string answers, start;
    for (int i = 0; i < 30; ++i) {
        answers += "ABCDEFGHIJ";
        start += "..........";
    }
    Build(MakeLevel(10, answers, start));
    Engine::RectTransform& content = *board->scrollView()->content();
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 0.0f) << "the first row is in view from the start";

    TapCell(0);
    // Ten cells to a row put cell 285 in row 28, near the bottom of the thirty. Activating it does
    // not count as scrolling, so the scroll is asked for separately.
    board->ActivateCell(285);
    board->ScrollToActiveRow(true);
    // The flag true animates the scroll, so it gets time to finish before the row is measured. The
    // row must lie wholly inside the viewport, not just touch it.
    driver.Wait(0.5);
    const Engine::Rect view = board->scrollView()->viewport().WorldBounds();
    const Engine::Rect row = board->rows()[28]->rectTransform().WorldBounds();
    EXPECT_GT(content.anchoredPosition().y, 0.0f);
    EXPECT_GT(row.y, view.y);
    EXPECT_LT(row.yMax(), view.yMax());

    board->ActivateCell(3);
    board->ScrollToActiveRow(false);
    // Without animation the content is back at the top at once; no time is advanced in between.
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 0.0f);
}

} // namespace
