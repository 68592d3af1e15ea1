// The states a cell, key, clue letter or lock can show are told apart by more than
// hue, in every theme: each pair that must be told apart differs by a shape, or its
// colours stay apart as players with protanopia, deuteranopia and tritanopia see
// them; and text reads against what it lies on.
#include "game/puzzle/BoardTheme.h"

#include "engine/Runtime.h"
#include "support/ColourVision.h"
#include "support/LayoutCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Engine::Color;
using Look = std::function<Color(const std::string&)>;

// Two states told apart by colour alone must stay at least this far apart (CIE76 ΔE,
// about twice what is seen side by side).
constexpr double kMinDistance = 5.0;

// A colour of the look by name; "a@b" is a laid over b.
Color Named(const Look& look, const std::string& name)
{
    const auto at = name.find('@');
    if (at == std::string::npos)
        return look(name);
    return ColourVision::Over(look(name.substr(0, at)), Named(look, name.substr(at + 1)));
}

struct StatePair {
    const char* what;
    const char* first;
    const char* second;
    // What else tells them apart; null: the colours alone.
    const char* shape = nullptr;
};

const std::vector<StatePair>& StatePairs()
{
    static const std::vector<StatePair> pairs{
        {"cell open / highlighted", "cellOpen", "cellHighlighted"},
        {"cell highlighted / solved", "cellHighlighted", "cellSolved"},
        {"cell open / solved", "cellOpen", "cellSolved", "a solved cell shows its letter"},
        {"cell highlighted / selected", "cellHighlighted", "cellSelectionInner", "the selection's frame"},
        {"cell open / hinted (the hint tool's target)", "cellOpen", "hintTarget@cellOpen"},
        {"cell open / locked", "cellOpen", "lockHole", "the padlock"},
        {"letter right / wrong", "letterRight@cellOpen", "letterWrong@cellOpen", "a wrong letter is italic, a mistake a cross"},
        {"clue normal / highlighted", "clueBackground", "clueHighlighted"},
        {"clue letter needed / finished", "clueNeeded@clueBackground", "clueFinished@clueBackground"},
        {"clue letter needed / finished, highlighted", "clueNeeded@clueHighlighted", "clueFinishedHighlighted@clueHighlighted"},
        {"clue letter shown / hidden", "clueNeeded@clueBackground", "clueHiddenMarker@clueBackground", "a hidden letter is a marker"},
        {"key enabled / disabled", "keyBackground", "keyDisabledBackground"},
        {"key label enabled / disabled", "keyLabel@keyBackground", "keyLabelDisabled@keyDisabledBackground"},
        {"key normal / pressed", "keyBackground", "keyPressed"},
        {"padlock closed / open", "padlock@cellOpen", "padlockOpen@cellOpen", "an open padlock's shackle"},
    };
    return pairs;
}

// Each pair told apart by colour alone that comes closer than kMinDistance, as one line.
std::vector<std::string> ColourFaults(const Look& look, const std::vector<StatePair>& pairs)
{
    std::vector<std::string> faults;
    for (const StatePair& pair : pairs) {
        if (pair.shape)
            continue;
        for (const auto& deficiency : ColourVision::Deficiencies()) {
            const double distance = ColourVision::Distance(ColourVision::Seen(Named(look, pair.first), deficiency),
                                                           ColourVision::Seen(Named(look, pair.second), deficiency));
            if (distance < kMinDistance)
                faults.push_back(std::string(pair.what) + " under " + deficiency.name + ": " + std::to_string(distance) + " apart");
        }
    }
    return faults;
}

struct TextPair {
    const char* text;
    const char* under;
    double needed; // 4.5 for information, 3 for what is meant to look faded
};

const std::vector<TextPair>& TextPairs()
{
    static const std::vector<TextPair> pairs{
        {"ink", "paper", 4.5},           {"ink", "card", 4.5},
        {"mutedInk", "paper", 4.5},      {"mutedInk", "card", 4.5},
        {"accentInk", "paper", 4.5},     {"accentInk", "card", 4.5},
        {"onAccent", "accent", 4.5},     {"onShade", "hintMaskBottom", 4.5},
        {"letterRight", "cellOpen", 4.5}, {"letterRight", "cellSolved", 4.5},
        {"letterWrong", "cellOpen", 4.5}, {"letterWrong", "cellHighlighted", 4.5},
        {"clueNeeded", "clueBackground", 4.5}, {"clueNeeded", "clueHighlighted", 4.5},
        {"keyLabel", "keyBackground", 4.5}, {"keyLabelHighlighted", "keyPressed", 4.5},
        {"heart", "paper", 3.0},         {"padlock", "cellOpen", 3.0},
        {"clueFinished", "clueBackground", 3.0}, {"clueFinishedHighlighted", "clueHighlighted", 3.0},
        {"keyLabelDisabled", "keyDisabledBackground", 3.0},
    };
    return pairs;
}

double Contrast(Color a, Color b) { return LayoutCheck::Contrast(LayoutCheck::Rgba::Of(a.ToHex()), LayoutCheck::Rgba::Of(b.ToHex())); }

class ThemeColours : public testing::TestWithParam<const char*> {
protected:
    Engine::Runtime runtime;
    Look Theme()
    {
        BoardTheme& theme = BoardTheme::Instance();
        EXPECT_TRUE(theme.UseColorsOf(GetParam()));
        return [&theme](const std::string& name) {
            const auto value = theme.Value(name);
            EXPECT_TRUE(value && std::holds_alternative<Color>(*value)) << name;
            return value && std::holds_alternative<Color>(*value) ? std::get<Color>(*value) : Color();
        };
    }
};

TEST_P(ThemeColours, EveryStateIsToldApartByMoreThanHue)
{
    EXPECT_THAT(ColourFaults(Theme(), StatePairs()), testing::IsEmpty());
}

TEST_P(ThemeColours, TextReadsAgainstWhatItLiesOn)
{
    const Look look = Theme();
    for (const TextPair& pair : TextPairs())
        EXPECT_GE(Contrast(look(pair.text), look(pair.under)), pair.needed) << pair.text << " on " << pair.under;
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemeColours, testing::Values(BoardTheme::kLightTheme, BoardTheme::kDarkTheme),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The check itself: two states whose colours differ only in hue (the same lightness and
// chroma, orange against olive green, 40 apart for normal vision) are too close for a
// player without red or green cones, and the check says so.
TEST(ThemeColoursCheck, FailsForAPairThatDiffersOnlyInHue)
{
    const Color red = ColourVision::FromLab(70, 20, 70);
    const Color green = ColourVision::FromLab(70, -20, 70);
    const Look look = [&](const std::string& name) { return name == "stop" ? red : green; };
    const std::vector<StatePair> pairs{{"stop / go", "stop", "go"}};
    const std::vector<std::string> faults = ColourFaults(look, pairs);
    EXPECT_THAT(faults, testing::Contains(testing::HasSubstr("stop / go under protanopia")));
    EXPECT_THAT(faults, testing::Contains(testing::HasSubstr("stop / go under deuteranopia")));
    EXPECT_THAT(faults, testing::Not(testing::Contains(testing::HasSubstr("normal vision"))));
    EXPECT_THAT(faults, testing::Not(testing::Contains(testing::HasSubstr("tritanopia"))));
    const std::vector<StatePair> shaped{{"stop / go", "stop", "go", "a cross on stop"}};
    EXPECT_THAT(ColourFaults(look, shaped), testing::IsEmpty()) << "a shape tells them apart";
}

} // namespace
