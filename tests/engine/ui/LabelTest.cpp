/*
 * Checks how a label measures, wraps, colours and aligns its text, and how it reacts to edits,
 * copying and the player's text scale. Tests build a label in a box of known size through Make,
 * change a setting, then read the preferred sizes or the laid-out lines and runs. The expected
 * numbers are character and line counts times kChar and kLine, so they hold only for labels of
 * size kSize. Most reads follow an edit directly, without a frame in between, so the label has to
 * bring its measurements up to date when asked.
 */
#include "UiScene.h"

#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRebuilder.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// The runtime's stand-in metrics: 0.6 em per character, lines 1.2 em apart.
constexpr float kSize = 10.0f;
// Both are worked out for kSize, 0.6 x 10 = 6 and 1.2 x 10 = 12, and must change along with it.
constexpr float kChar = 6.0f;
constexpr float kLine = 12.0f;

struct LabelFixture : ::testing::Test {
    UiScene scene;
    Label& Make(std::string text, float width, float height)
    {
        SceneObject& box = scene.Box("Label", 0, 0, width, height, false);
        Label& label = box.AddComponent<Label>();
        label.SetFontSize(kSize);
        label.SetText(std::move(text));
        return label;
    }
};

TEST_F(LabelFixture, PreferredSizeMeasuresTheDrawnTextOnly)
{
    Label& label = Make("ab <color=#ffbd15>cde</color>\nxy", 1000, 100);
    // The widest line decides: "ab cde" has 6 drawn characters, "xy" only 2. With rich text off
    // the tags count as well, 3 + 15 + 3 + 8 = 29 characters.
    EXPECT_FLOAT_EQ(label.preferredWidth(), 6 * kChar);
    EXPECT_FLOAT_EQ(label.preferredHeight(), 2 * kLine);
    label.SetRichText(false);
    EXPECT_FLOAT_EQ(label.preferredWidth(), 29 * kChar);
    label.SetText("");
    EXPECT_FLOAT_EQ(label.preferredWidth(), 0.0f);
    EXPECT_FLOAT_EQ(label.preferredHeight(), 0.0f);
}

TEST_F(LabelFixture, ChangingTheTextInvalidatesLayout)
{
    Label& label = Make("abc", 100, 20);
    // The version is shared by all layouts, so only a change against this earlier value means
    // something, not the number itself.
    const auto before = LayoutRebuilder::dirtyVersion();
    label.SetText("abcd");
    EXPECT_NE(LayoutRebuilder::dirtyVersion(), before);
    EXPECT_FLOAT_EQ(label.preferredWidth(), 4 * kChar);
    ASSERT_EQ(label.lines().size(), 1u);
    EXPECT_EQ(label.lines()[0].runs[0].text, "abcd");
}

TEST_F(LabelFixture, WrapsWordsToTheWidth)
{
    // 10 characters fit on a line.
    Label& label = Make("one two three fourteen-long x", 10 * kChar + 1, 100);
    // The extra 1 in the width keeps a line of exactly 10 characters clear of rounding. "one two
    // three" would need 13, so it breaks after "two", and the space at the break is in neither
    // line. "fourteen-long" is 78 wide in a box of 61 and still stays whole on a line of its own.
    label.SetWordWrap(true);
    const auto& lines = label.lines();
    std::vector<std::string> texts;
    for (const TextLine& line : lines) {
        std::string text;
        for (const TextRun& run : line.runs)
            text += run.text;
        texts.push_back(text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"one two", "three", "fourteen-long", "x"}));
    EXPECT_FLOAT_EQ(label.preferredHeight(), 4 * kLine);
    // Unwrapped, it is one line again.
    label.SetWordWrap(false);
    EXPECT_EQ(label.lines().size(), 1u);
}

TEST_F(LabelFixture, WrappingFollowsTheRectangleWidth)
{
    Label& label = Make("aa bb cc", 5 * kChar + 1, 100);
    label.SetWordWrap(true);
    EXPECT_EQ(label.lines().size(), 2u); // "aa bb" / "cc"
    // At 13 wide only two characters fit, so each word gets its own line. The text is untouched:
    // the new width alone must make the label wrap again.
    label.rectTransform().SetSizeDelta({2 * kChar + 1, 100});
    EXPECT_EQ(label.lines().size(), 3u);
}

TEST_F(LabelFixture, RunsKeepTheirColoursAndPositions)
{
    Label& label = Make("ab<color=#ff0000>cd</color> ef", 1000, 100);
    label.SetWordWrap(true);
    label.SetColor(Color(0, 0, 1, 0.5f));
    ASSERT_EQ(label.lines().size(), 1u);
    const auto& runs = label.lines()[0].runs;
    ASSERT_EQ(runs.size(), 3u);
    // Each run starts where the drawn text before it ends: "ab" takes 12, "cd" the next 12, and
    // the tags take no room.
    EXPECT_FLOAT_EQ(runs[1].x, 2 * kChar);
    EXPECT_FLOAT_EQ(runs[2].x, 4 * kChar);
    EXPECT_EQ(Label::RunColor(runs[0], label.color()), label.color());
    // The tag replaces red, green and blue, but the opacity still comes from the label, here 0.5,
    // so a faded label fades its tinted words too.
    EXPECT_EQ(Label::RunColor(runs[1], label.color()), Color(1, 0, 0, 0.5f));
}

struct AlignCase {
    const char* name;
    Label::HorizontalAlignment horizontal;
    Label::VerticalAlignment vertical;
    Vector2 origin; // of the first line, in a 100 x 60 rectangle centred on its pivot
};

class LabelAlignment : public LabelFixture, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(LabelAlignment, PlacesLinesInTheRectangle)
{
    const AlignCase c = GetParam();
    Label& label = Make("abcde\nab", 100, 60); // widths 30 and 12, two lines of 12
    // With the pivot in the middle the box spans -50 to 50 across and -30 to 30 upwards, which is
    // what the expected origins are measured in.
    label.rectTransform().SetPivot({0.5f, 0.5f});
    label.SetAlignment(c.horizontal, c.vertical);
    const auto& lines = label.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FLOAT_EQ(lines[0].origin.x, c.origin.x);
    EXPECT_FLOAT_EQ(lines[0].origin.y, c.origin.y);
    EXPECT_FLOAT_EQ(lines[1].origin.y, c.origin.y - kLine);
}

using H = Label::HorizontalAlignment;
using V = Label::VerticalAlignment;
INSTANTIATE_TEST_SUITE_P(Alignments, LabelAlignment,
                         ::testing::Values(AlignCase{"LeftTop", H::Left, V::Top, {-50, 30}},
                                           AlignCase{"CenterMiddle", H::Center, V::Middle, {-15, 12}},
                                           AlignCase{"RightBottom", H::Right, V::Bottom, {20, -6}}),
                         CaseName());

TEST_F(LabelFixture, CopiesCarryTheTextButMeasureAfresh)
{
    Label& label = Make("abc", 100, 20);
    // Measured before copying, so a width carried over from the original would show up in the
    // copy.
    EXPECT_FLOAT_EQ(label.preferredWidth(), 3 * kChar);
    Label& copy = Engine::TemplateLibrary::Of(scene.runtime).Instantiate(label, scene.canvasObject);
    copy.SetText("abcdef");
    EXPECT_FLOAT_EQ(copy.preferredWidth(), 6 * kChar);
    EXPECT_FLOAT_EQ(label.preferredWidth(), 3 * kChar);
}

// The player's larger text: labels that follow the screen's text scale measure, wrap and
// draw larger, already measured ones too, and are laid out again; one sized by its own
// layout keeps its size, also in a copy.
TEST_F(LabelFixture, TheTextScaleGrowsTheLabelsThatFollowIt)
{
    Label& follows = Make("aa bb cc", 6 * kChar + 1, 100);
    follows.SetWordWrap(true);
    Label& own = Make("abc", 100, 20);
    own.SetScalesWithText(false);
    // The box is 37 wide: "aa bb" needs 30 and fits, the whole text needs 48 and does not. At
    // scale 1.5 a character is 9 wide, "aa bb" needs 45, and each word ends up alone. The
    // preferred width ignores the wrapping and counts all 8 characters.
    ASSERT_EQ(follows.lines().size(), 2u);
    EXPECT_FLOAT_EQ(follows.preferredWidth(), 8 * kChar);

    const auto before = LayoutRebuilder::dirtyVersion();
    Label::ScaleText(scene.runtime, 1.5f);
    EXPECT_NE(LayoutRebuilder::dirtyVersion(), before);
    EXPECT_FLOAT_EQ(follows.shownFontSize(), 1.5f * kSize);
    EXPECT_FLOAT_EQ(follows.fontSize(), kSize) << "as written";
    EXPECT_FLOAT_EQ(follows.preferredWidth(), 1.5f * 8 * kChar);
    EXPECT_FLOAT_EQ(follows.lineHeight(), 1.5f * kLine);
    EXPECT_EQ(follows.lines().size(), 3u) << "a word a line at the larger size";
    EXPECT_FLOAT_EQ(own.shownFontSize(), kSize);
    EXPECT_FLOAT_EQ(own.preferredWidth(), 3 * kChar);
    EXPECT_FLOAT_EQ(Engine::TemplateLibrary::Of(scene.runtime).Instantiate(own, scene.canvasObject).preferredWidth(), 3 * kChar);

    // Zero is taken as 1, so the text returns to its written size instead of vanishing.
    Label::ScaleText(scene.runtime, 0.0f);
    EXPECT_FLOAT_EQ(scene.runtime.screen().textScale(), 1.0f) << "no scale is as written";
    EXPECT_FLOAT_EQ(follows.preferredWidth(), 8 * kChar);
}

// Larger text on one line grows as far as its box allows, never below its written size,
// while a layout sizing the box still hears what the full size would take.
TEST_F(LabelFixture, OneLineOfLargerTextGrowsOnlyAsFarAsItsBox)
{
    Label& roomy = Make("abcd", 100, 40);
    Label& snug = Make("abcd", 30, 40);
    Label& tight = Make("abcd", 20, 40);
    // "abcd" is 24 wide as written and 36 at full scale. That fits in 100; in 30 the size can
    // reach about 10 x 30 / 24 = 12.5, hence the bound of 12; and 20 is too narrow even for the
    // written size, which is then kept.
    Label::ScaleText(scene.runtime, 1.5f);
    EXPECT_FLOAT_EQ(roomy.shownFontSize(), 1.5f * kSize);
    EXPECT_LE(snug.lines()[0].width, 30.0f);
    EXPECT_GT(snug.shownFontSize(), 1.2f * kSize) << "as large as fits";
    EXPECT_FLOAT_EQ(snug.preferredWidth(), 1.5f * 4 * kChar);
    EXPECT_FLOAT_EQ(tight.shownFontSize(), kSize) << "never smaller than written";
    snug.rectTransform().SetSizeDelta({100, 40});
    EXPECT_FLOAT_EQ(snug.shownFontSize(), 1.5f * kSize) << "a wider box lets it grow";
}

} // namespace
