/*
 * Checks a single clue on its own, with no puzzle model around it: keeping each letter once,
 * shuffling by seed, masking secrets and colouring. The tests build a clue with ClueOf and often
 * read it back with Displayed, which joins two separate things: the letters in added order and the
 * order they are shown in. The shuffle cases run as one parameterised suite.
 */
#include "game/puzzle/model/PuzzleClue.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <string>

using testing::ElementsAre;

namespace {

PuzzleClue ClueOf(const std::string& letters)
{
    PuzzleClue clue;
    for (const char c : letters)
        clue.AddLetter(std::string(1, c));
    return clue;
}

std::string Displayed(const PuzzleClue& clue)
{
    std::string shown;
    // Shuffling changes displayOrder and leaves letters() in added order, so the shown text has to
    // be looked up index by index.
    for (const int index : clue.displayOrder())
        shown += clue.letters()[index].letter;
    return shown;
}

TEST(PuzzleClue, KeepsEachLetterOnceInAddedOrder)
{
    const PuzzleClue clue = ClueOf("LOL");
    EXPECT_EQ(clue.lettersCount(), 2);
    EXPECT_EQ(Displayed(clue), "LO");
    EXPECT_TRUE(clue.HasLetter("O"));
    EXPECT_FALSE(clue.HasLetter("X"));
}

struct ShuffleCase {
    const char* name;
    std::string letters;
    std::int64_t seed;
    std::string shown;
};

class ClueShuffle : public testing::TestWithParam<ShuffleCase> {};

// Expected orders worked out by hand from the generator's draws: each draw r
// moves the item at position r to the end, once per letter.
TEST_P(ClueShuffle, MovesTheDrawnItemToTheEndOncePerLetter)
{
    PuzzleClue clue = ClueOf(GetParam().letters);
    clue.ShuffleLetters(GetParam().seed);
    EXPECT_EQ(Displayed(clue), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ClueShuffle,
                         testing::Values(ShuffleCase{"TenLetters", "ABCDEFGHIJ", 17, "EJHCIFBGDA"},
                                         ShuffleCase{"SeedZero", "HEL", 0, "HLE"}, ShuffleCase{"FiveLetters", "WORLD", 5, "WROLD"},
                                         ShuffleCase{"OneLetter", "Q", 3, "Q"}, ShuffleCase{"NoLetters", "", 3, ""}),
                         CaseName());

TEST(PuzzleClue, DrawOfOneMovesTheLastItem)
{
    // Seed 230538014 steps to 2^31 - 1, a draw of exactly 1.0.
    PuzzleClue clue = ClueOf("ABC");
    // The draw of 1.0 has to take the last position, not one past it. That first move leaves ABC
    // as it is; the other two can then only be B and A, giving ACB and CBA.
    clue.ShuffleLetters(230538014);
    EXPECT_EQ(Displayed(clue), "CBA");
}

TEST(PuzzleClue, SecretsAreMaskedUntilRevealed)
{
    PuzzleClue clue = ClueOf("WHE");
    clue.SetHiddenLetters({"E", "Q", "H"});
    // The result follows the clue's own letter order, not the argument's, and Q drops out because
    // the clue does not hold it.
    EXPECT_THAT(clue.GetHiddenLetters(), ElementsAre("H", "E"));
    EXPECT_EQ(clue.letters()[2].label, "   ");
    EXPECT_EQ(clue.letters()[0].label, "W");

    // True means that this very call unmasked the letter: Q is not in the clue, W was not hidden,
    // and a second E finds nothing left to unmask.
    EXPECT_FALSE(clue.RemoveSecretsLetter("Q"));
    EXPECT_FALSE(clue.RemoveSecretsLetter("W"));
    EXPECT_TRUE(clue.RemoveSecretsLetter("E"));
    EXPECT_FALSE(clue.RemoveSecretsLetter("E")) << "never hides again";
    EXPECT_EQ(clue.letters()[2].label, "E");
    EXPECT_THAT(clue.GetHiddenLetters(), ElementsAre("H"));
}

TEST(PuzzleClue, HighlightRecoloursOnlyFinishedLetters)
{
    PuzzleClue clue = ClueOf("ABC");
    clue.SetActiveLetters(std::vector<std::string>{"B"});
    EXPECT_EQ(clue.letters()[0].color, ClueLetterColor::Finished);
    EXPECT_EQ(clue.letters()[1].color, ClueLetterColor::Needed);
    EXPECT_TRUE(clue.letters()[1].needed);
    EXPECT_FALSE(clue.letters()[0].needed);

    clue.Highlight(true);
    EXPECT_EQ(clue.letters()[0].color, ClueLetterColor::FinishedHighlighted);
    EXPECT_EQ(clue.letters()[1].color, ClueLetterColor::Needed);

    // An update while highlighted gives finished letters the highlighted colour directly.
    clue.SetActiveLetters(std::vector<std::string>{});
    EXPECT_EQ(clue.letters()[1].color, ClueLetterColor::FinishedHighlighted);

    clue.Highlight(false);
    // Switching the highlight off must also reach B, which became finished while it was on.
    for (const ClueLetter& entry : clue.letters())
        EXPECT_EQ(entry.color, ClueLetterColor::Finished);
}

} // namespace
