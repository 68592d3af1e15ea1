// The first level's lesson takes its cells from its description and its letters
// from the level it runs on.
#include "game/puzzle/model/TutorialData.h"

#include "engine/Runtime.h"
#include "game/puzzle/PuzzleFixtures.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using TS = TutorialState;

// The level is two rows of five, HELLO over WORLD, with cells counted row by row from 0. The
// expected keys are the letters still to be typed without repeats: from cell 1 on, E, L, L, O
// become "ELO".
TEST(TutorialData, TheShippedLessonOnTheFirstLevelTypesHelloAndPointsAtTheSecondWord)
{
    Engine::Runtime runtime;
    const PuzzleModel model(MakeLevel(5, "HELLOWORLD", ".....=..=="));
    const TutorialData& lesson = TutorialData::Instance();
    const struct {
        TS step;
        int cell;
        const char* key;
        const char* shown;
        const char* clues;
        // Rows and clues are separate answers: at Level1Step7FirstWordOnly one row is shown, yet
        // the clues already cover the letters of both words.
        int rows;
    } cases[] = {
        {TS::Level1Step1Letter1, -1, "", "H", "H", 1},
        {TS::Level1Step2Letter1Keyb, 0, "H", "H", "H", 1},
        {TS::Level1Step3Letter2Keyb, 1, "E", "ELO", "HELO", 1},
        {TS::Level1Step5Letter4Keyb, 3, "L", "LO", "HELO", 1},
        {TS::Level1Step6Letter5Keyb, 4, "O", "O", "HELO", 1},
        {TS::Level1Step7FirstWordOnly, -1, "", "", "HELOWRD", 1},
        {TS::Level1Step8SecondWordSelection, -1, "", "", "HELOWRD", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(TutorialStateName(c.step));
        EXPECT_EQ(lesson.TypedCell(model, c.step), c.cell);
        EXPECT_EQ(lesson.Key(model, c.step), c.key);
        EXPECT_EQ(lesson.ShownKeys(model, c.step), c.shown);
        EXPECT_EQ(lesson.ClueLetters(model, c.step), c.clues);
        EXPECT_EQ(lesson.ShownRows(model, c.step), c.rows);
    }
    // Cell 7 is 7 - 5 = 2 columns into the second row, the R of WORLD.
    EXPECT_EQ(lesson.TappedCell(model), 7);
}

TEST(TutorialData, AnotherDescriptionOnAnotherLevelTypesItsCellsWithThatLevelsLetters)
{
    // Three rows of four; the lesson types the second row and points into the third.
    const PuzzleModel model(MakeLevel(4, "ABCDWXYZPQRS", "............"));
    // The entries belong to the typing steps in order, from Level1Step2Letter1Keyb on. Cell 7
    // appears twice, and its Z must still show up once among the keys.
    const auto lesson = nlohmann::json{{"_typedCells", {4, 5, 6, 7, 7}}, {"_tappedCell", 9}}.get<TutorialData>();
    EXPECT_EQ(lesson.Key(model, TS::Level1Step2Letter1Keyb), "W");
    EXPECT_EQ(lesson.ShownKeys(model, TS::Level1Step2Letter1Keyb), "W");
    EXPECT_EQ(lesson.ShownKeys(model, TS::Level1Step3Letter2Keyb), "XYZ");
    EXPECT_EQ(lesson.ClueLetters(model, TS::Level1Step4Letter3Keyb), "WXYZ");
    // The typed cells lie in the second row, so two rows are shown, though the clues above leave
    // out ABCD. The tapped cell 9 lies in the third row and brings the count to 3.
    EXPECT_EQ(lesson.ShownRows(model, TS::Level1Step4Letter3Keyb), 2);
    EXPECT_EQ(lesson.ShownRows(model, TS::Level1Step8SecondWordSelection), 3);
    EXPECT_EQ(lesson.ClueLetters(model, TS::Level1Step8SecondWordSelection), "ABCDWXYZPQRS");

    // Cells outside the grid are no cells: nothing to type or point at.
    const auto outside = nlohmann::json{{"_typedCells", {40}}, {"_tappedCell", -2}}.get<TutorialData>();
    // The level has cells 0 to 11, so both 40 and -2 must come back as -1, the same answer as for
    // a step without an entry.
    EXPECT_EQ(outside.TypedCell(model, TS::Level1Step2Letter1Keyb), -1);
    EXPECT_EQ(outside.Key(model, TS::Level1Step2Letter1Keyb), "");
    EXPECT_EQ(outside.TypedCell(model, TS::Level1Step3Letter2Keyb), -1) << "no entry for that step";
    EXPECT_EQ(outside.TappedCell(model), -1);
}

} // namespace
