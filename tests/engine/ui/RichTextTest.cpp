/*
 * Checks how marked-up text is split into runs of one colour each, and how Strip removes the
 * markup. Each case pairs an input with the runs it should give; tags that are not understood stay
 * in the text as they are.
 */
#include "engine/ui/RichText.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

struct Expected {
    std::string text;
    // Written as ToHex gives it: lower case with the opacity last, so a six-digit tag is expected
    // to end in ff.
    std::string color; // empty: untinted
};

struct RichCase {
    const char* name;
    std::string input;
    std::vector<Expected> runs;
};

class RichTextParse : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextParse, SplitsIntoColouredRuns)
{
    const RichCase& c = GetParam();
    const auto runs = RichText::Parse(c.input);
    // Stops the test when the counts differ, as the loop below indexes both lists together.
    ASSERT_EQ(runs.size(), c.runs.size()) << c.input;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, c.runs[i].text) << c.input;
        EXPECT_EQ(runs[i].tinted, !c.runs[i].color.empty()) << c.input;
        if (runs[i].tinted) {
            EXPECT_EQ(runs[i].color.ToHex(), c.runs[i].color) << c.input;
        }
    }
}

// Closing a nested tag returns to the colour around it, not to untinted. Neighbouring runs merge
// by colour value, so #FFBD15 and #ffbd15 count as equal.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextParse,
    ::testing::Values(
        RichCase{"Plain", "plain", {{"plain", ""}}},
        RichCase{"Empty", "", {}},
        RichCase{"OneColouredRun", "IQ <color=#ffbd15>42</color> now", {{"IQ ", ""}, {"42", "#ffbd15ff"}, {" now", ""}}},
        RichCase{"SameColourRunsMerge", "<color=#FFBD15>A</color><color=#ffbd15>B</color>", {{"AB", "#ffbd15ff"}}},
        RichCase{"Nested", "<color=#ff000080>a<color=#00ff00>b</color>c</color>d",
                 {{"a", "#ff000080"}, {"b", "#00ff00ff"}, {"c", "#ff000080"}, {"d", ""}}},
        RichCase{"QuotedColour", "<color=\"#0000ff\">q</color>", {{"q", "#0000ffff"}}},
        // not understood: kept as text
        RichCase{"ColourByName", "a < b <color=red>c</color>", {{"a < b <color=red>c</color>", ""}}},
        RichCase{"ShortHex", "<color=#12>x", {{"<color=#12>x", ""}}},
        RichCase{"TagNotClosed", "<color=#ffbd15", {{"<color=#ffbd15", ""}}},
        // an unclosed tag colours the rest; a stray close is text
        RichCase{"UnclosedColour", "<color=#ffffff>open", {{"open", "#ffffffff"}}},
        RichCase{"StrayClose", "x</color>y", {{"x</color>y", ""}}}),
    CaseName());

TEST(RichText, StripLeavesTheDrawnText)
{
    EXPECT_EQ(RichText::Strip("Level <color=#ffbd15>7</color> of 9"), "Level 7 of 9");
}

} // namespace
