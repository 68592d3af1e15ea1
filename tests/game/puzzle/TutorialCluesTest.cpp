/*
 * Checks how the tutorial shows, fades in and pulses single letters of a clue. Each test builds a
 * level one column wide, so hintCols()[0] holds the answers from top to bottom, and then calls
 * that clue directly. The driver advances time between calls, which fixes the moment at which a
 * fade or pulse is read.
 */
#include "game/puzzle/BoardFixture.h"

#include "engine/ui/Label.h"
#include "game/puzzle/PlayfieldHint.h"

namespace {

using Strings = std::vector<std::string>;

class TutorialCluesTest : public BoardFixture {
protected:
    // The letters a clue shows, in the order they were added.
    static Strings ShownLetters(const PlayfieldHint& clue)
    {
        Strings shown;
        // A hidden letter stays in the clue with its object switched off, so the active flag tells
        // what is shown.
        for (const auto& [letter, label] : clue.letters())
            if (label->gameObject().activeSelf())
                shown.push_back(letter);
        return shown;
    }
};

TEST_F(TutorialCluesTest, OnlyTheAllowedLettersShowAndWithOneOnlyTheFirstOfThem)
{
    // One column whose letters, top to bottom, are W, H, E, L.
    Build(MakeLevel(1, "WHEL", "...."));
    PlayfieldHint& clue = *board->hintCols()[0];
    ASSERT_EQ(clue.lettersCount(), 4);
    const struct {
        const char* allowed;
        bool onlyOne;
        Strings shown;
    } cases[] = {
        {"H", true, {"H"}},
        {"HELO", true, {"H"}},
        {"LE", true, {"E"}},
        {"HELO", false, {"H", "E", "L"}},
        {"Q", false, {}},
        {"HELOWRD", false, {"W", "H", "E", "L"}},
    };
    // The clue is reused, so every call must decide afresh for all letters: after "Q" hides them,
    // the last case brings all four back. With onlyOne the clue's order decides, not that of the
    // allowed text: "LE" shows E, added before L.
    for (const auto& c : cases) {
        clue.UpdateTutorLettersVisibility(c.allowed, c.onlyOne);
        EXPECT_EQ(ShownLetters(clue), c.shown) << c.allowed << (c.onlyOne ? " (one)" : "");
    }
}

TEST_F(TutorialCluesTest, ALetterShownAgainFadesInAndOneAlreadyShownIsLeftAlone)
{
    Build(MakeLevel(1, "WHE", "..."));
    PlayfieldHint& clue = *board->hintCols()[0];
    auto label = [&clue](const std::string& letter) -> Engine::Label& {
        for (const auto& [value, shown] : clue.letters())
            if (value == letter)
                return *shown;
        throw std::runtime_error("no letter " + letter);
    };
    // Leaves H shown and hides W and E, so the second call has one letter to fade in and one that
    // must keep its full alpha.
    clue.UpdateTutorLettersVisibility("H", true);
    driver.Frame();
    clue.UpdateTutorLettersVisibility("HE", false);
    EXPECT_LT(label("E").alpha(), 0.1f) << "E starts its fade from transparent";
    EXPECT_FLOAT_EQ(label("H").alpha(), 1.0f) << "H was already shown";
    driver.Wait(0.9);
    EXPECT_FLOAT_EQ(label("E").alpha(), 1.0f);
    EXPECT_FALSE(label("W").gameObject().activeSelf());
}

TEST_F(TutorialCluesTest, APulseRepeatsEverySecondAndStoppingPutsTheLetterBack)
{
    Build(MakeLevel(1, "WHE", "..."));
    PlayfieldHint& clue = *board->hintCols()[0];
    Engine::RectTransform& h = clue.letters()[1].second->rectTransform();
    // The clue has no Q, so this request must be accepted without starting a pulse on another
    // letter.
    clue.AnimateLetter("Q");
    clue.AnimateLetter("H");
    // Counted from the start, the checks fall at 0.5, 1.1, 1.6 and 2.47 seconds: resting, first
    // swell, resting, second swell.
    driver.Wait(0.5);
    EXPECT_FLOAT_EQ(h.localScale().x, 1.0f) << "a second's rest first";
    driver.Wait(0.6);
    EXPECT_GT(h.localScale().x, 1.2f) << "then it swells";
    driver.Wait(0.5);
    EXPECT_FLOAT_EQ(h.localScale().x, 1.0f) << "back down, resting";
    driver.Wait(0.87);
    EXPECT_GT(h.localScale().x, 1.2f) << "and again after its second's rest";
    // H is enlarged at this moment, so stopping has to reset the scale as well as end the pulse;
    // the wait after it covers the time in which another swell would have come.
    clue.StopAnimations();
    EXPECT_FLOAT_EQ(h.localScale().x, 1.0f);
    driver.Wait(1.5);
    EXPECT_FLOAT_EQ(h.localScale().x, 1.0f);
}

} // namespace
