/*
 * Tests a label that capitalises its text, shrinks its font to a maximum width and takes its
 * content from a language table. Labels are prepared outside the scene and wake when added to the
 * runtime, which is when the authored text is capitalised and the authored font size is
 * remembered. The language manager, active language and active font are set on the class, not on
 * one label, and a live label picks up a change of language or font on the next frame. The fixed
 * character width makes each expected font size simple arithmetic.
 */
#include "game/ui/TextLocalizable.h"

#include "engine/Runtime.h"
#include "engine/SimulatedClock.h"
#include "support/GameTemplates.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The runtime's stand-in metrics make every character 0.6 em wide.
float WidthOf(int characters, float size) { return characters * size * 0.6f; }

// A language table held in memory. A key stored with nullopt is known but has no text, which is a
// different case from a key that is absent.
class TableLanguageManager : public ILanguageManager {
public:
    bool HasKey(std::string_view key) const override { return table.count(std::string(key)) > 0; }
    std::optional<std::string> GetTextValue(std::string_view key) const override
    {
        // A missing key makes at() throw, so HasKey has to be asked first.
        return table.at(std::string(key));
    }
    std::map<std::string, std::optional<std::string>> table;
};

struct TextLocalizableFixture : ::testing::Test {
    // An authored label put into the scene, so it wakes with these values.
    TextLocalizable& Make(std::string text, float fontSize = 40.0f, bool upperCase = true, float maxWidth = 0.0f)
    {
        auto object = std::make_unique<Engine::SceneObject>("Label");
        auto& label = object->AddComponent<TextLocalizable>();
        // The qualified call stores the text through the base class, as authored content, and
        // leaves the capitalising to the moment the label wakes.
        label.Label::SetText(std::move(text));
        label.SetFontSize(fontSize);
        label.SetUpperCase(upperCase);
        label.SetMaxWidth(maxWidth);
        // The runtime now owns the object, so the returned reference is good for as long as the
        // object stays in the scene.
        return *runtime.AddRoot(std::move(object)).GetComponent<TextLocalizable>();
    }

    std::shared_ptr<TableLanguageManager> InstallTable()
    {
        auto manager = std::make_shared<TableLanguageManager>();
        TextLocalizable::SetLanguageManager(manager);
        return manager;
    }

    void Frame(double seconds = 0.02)
    {
        runtime.simulatedClock()->Advance(seconds);
        runtime.Tick();
    }

    Engine::Runtime runtime;
};

struct CaseExample {
    const char* authored;
    bool richText;
    const char* shown;
};

TEST_F(TextLocalizableFixture, ShowsTheContentInCapitalsOutsideRichTextTags)
{
    // Tags keep their case only when rich text is on, and a "<" that opens no tag is ordinary
    // text. A byte that is not valid UTF-8 passes through unchanged, and the letters after it are
    // still capitalised.
    const CaseExample examples[] = {
        {"Hello, World 42", true, "HELLO, WORLD 42"},
        {"café à la crème, ÿ", true, "CAFÉ À LA CRÈME, Ÿ"},
        {"straße łódź ćma", true, "STRAẞE ŁÓDŹ ĆMA"}, // one code point for one: the capital sharp s
        {"привет ёж, σοφός", true, "ПРИВЕТ ЁЖ, ΣΟΦΌΣ"},
        {"<color=#ffbd15>quote</color> by", true, "<color=#ffbd15>QUOTE</color> BY"},
        {"a < b", true, "A < B"},
        {"<b>plain</b>", false, "<B>PLAIN</B>"},
        {"bad \xff byte", true, "BAD \xff BYTE"},
        // Scripts and blocks beyond Latin-1, Latin Extended-A, Greek and Cyrillic.
        {"\xD5\xA2\xD5\xA1\xD6\x80\xD5\xA5\xD6\x82", true, "\xD4\xB2\xD4\xB1\xD5\x90\xD4\xB5\xD5\x92"}, // Armenian
        {"\xC6\x80\xC7\x86", true, "\xC9\x83\xC7\x84"},                                         // Latin Extended-B
        {"\xE1\xB8\x81\xE1\xBA\xA1", true, "\xE1\xB8\x80\xE1\xBA\xA0"},                     // Latin Extended Additional
        {"\xF0\x90\x90\xA8", true, "\xF0\x90\x90\x80"},                                         // Deseret, four bytes
    };
    for (const CaseExample& example : examples) {
        SCOPED_TRACE(example.authored);
        auto object = std::make_unique<Engine::SceneObject>("Label");
        auto& label = object->AddComponent<TextLocalizable>();
        label.SetRichText(example.richText);
        label.Label::SetText(example.authored);
        runtime.AddRoot(std::move(object));
        EXPECT_EQ(label.text(), example.shown);
        // The same text goes in again through the label's own setter, because waking and setting
        // are separate ways to reach the capitals.
        label.SetText(example.authored);
        EXPECT_EQ(label.text(), example.shown);
    }
}

TEST_F(TextLocalizableFixture, KeepsTheCaseWhenUpperCaseIsOff)
{
    TextLocalizable& label = Make("Mixed Case", 40.0f, false);
    EXPECT_EQ(label.text(), "Mixed Case");
    label.SetText("Other Text");
    EXPECT_EQ(label.text(), "Other Text");
}

TEST_F(TextLocalizableFixture, WithoutALanguageManagerAKeyChangesNothingAndLogsNothing)
{
    LogCapture log;
    TextLocalizable& label = Make("Play");
    label.SetLocalizableKey("btn_play");
    // With no manager installed, the parameters have no text to fill, so the authored content
    // stays.
    label.SetLocalizableKeyAndParams("level_n", 7);
    EXPECT_EQ(label.text(), "PLAY");
    EXPECT_EQ(TextLocalizable::LocalizedString("btn_play"), std::nullopt);
    EXPECT_THAT(log.lines(), IsEmpty());
}

struct FitExample {
    float maxWidth;
    float fontSize;
};

TEST_F(TextLocalizableFixture, ShrinksTheFontPointByPointUntilTheTextFits)
{
    // Ten characters at 40 points are 240 units wide.
    const FitExample examples[] = {
        {WidthOf(10, 40) - 10.0f, 38.0f}, // 10 units over: two points smaller (228 fits, 234 does not)
        {WidthOf(10, 40), 40.0f},         // fits exactly
        {WidthOf(10, 40) + 50.0f, 40.0f},
        {0.0f, 40.0f},                    // no limit
        {-5.0f, 40.0f},
        {WidthOf(10, 1) - 0.01f, 0.0f},   // not even a point fits: stops at 0
    };
    for (const FitExample& example : examples) {
        SCOPED_TRACE(example.maxWidth);
        TextLocalizable& label = Make("abcdefghij");
        // Each point makes ten characters 6 units wider. A limit of 230 therefore stops at 38,
        // which needs 228, and a limit of 5.99 is too narrow even for one point. Zero and negative
        // limits switch the fitting off.
        label.UpdateMaxWidth(example.maxWidth);
        EXPECT_FLOAT_EQ(label.fontSize(), example.fontSize);
        // Shrinking changes only the shown size. The authored size must survive as the starting
        // point for the next fit.
        EXPECT_EQ(label.defaultFontSize(), 40);
    }
}

TEST_F(TextLocalizableFixture, RestoresTheAuthoredSizeBeforeFittingAgain)
{
    TextLocalizable& label = Make("abcdefghij", 40.0f, true, WidthOf(10, 30));
    EXPECT_FLOAT_EQ(label.fontSize(), 30.0f);

    // Fitting starts from 40 again and comes down to 35. Starting from the current 30 would
    // already fit and never grow back.
    label.UpdateMaxWidth(WidthOf(10, 35));
    EXPECT_FLOAT_EQ(label.fontSize(), 35.0f);
    label.UpdateMaxWidth(0.0f);
    EXPECT_FLOAT_EQ(label.fontSize(), 40.0f);

    label.UpdateMaxWidth(WidthOf(5, 40));
    EXPECT_FLOAT_EQ(label.fontSize(), 20.0f);
    // The new default of 16 needs 96 of the 120 units and stays as it is, while 48 is too wide and
    // comes down to 20.
    label.UpdateDefaultFontSize(16);
    EXPECT_FLOAT_EQ(label.fontSize(), 16.0f);
    label.UpdateDefaultFontSize(48);
    EXPECT_FLOAT_EQ(label.fontSize(), 20.0f);
    label.SetFontSize(10.0f);
    // Resetting goes back to the default of 48 and fits it again, so the 10 set by hand is lost
    // and the result is 20.
    label.ResetFontSize();
    EXPECT_FLOAT_EQ(label.fontSize(), 20.0f);
}

TEST_F(TextLocalizableFixture, ALongerTextShrinksWhicheverWayItArrives)
{
    TextLocalizable& label = Make("abcde", 40.0f, true, WidthOf(5, 40));
    label.SetText("abcdefghij");
    EXPECT_FLOAT_EQ(label.fontSize(), 20.0f);

    // Set on the base label, it is fitted before the frame's layout.
    label.ResetFontSize();
    label.Label::SetFontSize(40.0f);
    // The cast picks the base class setter, which knows nothing of the width. Twenty characters in
    // 120 units leave room for 10 points once the frame has run.
    static_cast<Engine::Label&>(label).SetText("ABCDEFGHIJKLMNOPQRST");
    Frame();
    EXPECT_FLOAT_EQ(label.fontSize(), 10.0f);
}

TEST_F(TextLocalizableFixture, SpreadsASingleArrayArgumentAsTheParameters)
{
    TextLocalizable& label = Make("x");
    label.SetParams(std::vector<std::string>{"a", "b"});
    EXPECT_THAT(label.parameters(), ElementsAre("a", "b"));
    label.SetParams(std::vector<int>{3, 14});
    EXPECT_THAT(label.parameters(), ElementsAre("3", "14"));
    // Numbers are written without trailing zeros, so 2.0f becomes "2". A true value below is
    // written with a capital, "True".
    label.SetParams(std::array<float, 2>{0.5f, 2.0f});
    EXPECT_THAT(label.parameters(), ElementsAre("0.5", "2"));
    label.SetParams(7, 1.25, "seven", std::string("eight"), true);
    EXPECT_THAT(label.parameters(), ElementsAre("7", "1.25", "seven", "eight", "True"));
    // An empty call clears the earlier parameters instead of keeping them.
    label.SetParams();
    EXPECT_THAT(label.parameters(), IsEmpty());
}

TEST_F(TextLocalizableFixture, FormatsTheTableTextWithItsParameters)
{
    auto table = InstallTable();
    table->table = {{"solved", "Solved {0} of {1} in {2,4}s {{ok}}"}, {"gone", "{0} and {3}"}};
    TextLocalizable& label = Make("");
    label.SetLocalizableKeyAndParams("solved", 3, 10, 7);
    // {2,4} pads the 7 on the left to four characters, and the doubled braces become single ones.
    // Capitals come after the formatting, so the table text keeps its own case.
    EXPECT_EQ(label.text(), "SOLVED 3 OF 10 IN    7S {OK}");
    EXPECT_EQ(TextLocalizable::LocalizedString("solved"), "Solved {0} of {1} in {2,4}s {{ok}}");

    LogCapture log;
    label.SetLocalizableKey("gone");
    // The three parameters from the earlier call are still stored, but {3} asks for a fourth. The
    // whole text is then shown unformatted, so even {0} stays unfilled, and one error is logged.
    EXPECT_EQ(label.text(), "{0} AND {3}");
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(TextLocalizableFixture, ReportsBadKeysAndTextsAndKeepsTheContent)
{
    auto table = InstallTable();
    table->table = {{"blank", "  "}, {"missing", std::nullopt}};
    TextLocalizable& label = Make("Authored");
    LogCapture log;

    label.SetLocalizableKey("nope");
    EXPECT_EQ(label.text(), "AUTHORED");
    label.SetLocalizableKey("missing");
    EXPECT_EQ(label.text(), "AUTHORED");
    EXPECT_THAT(log.Errors(), ElementsAre("Wrong Localizable Key: nope", "Text is NULL"));

    label.SetLocalizableKey("blank");
    // Blank text is still text: it replaces the content and only earns a warning, unlike the two
    // errors above, which leave the label alone.
    EXPECT_EQ(label.text(), "  ");
    EXPECT_THAT(log.Texts(Engine::LogLevel::Warning), ElementsAre("Text is empty: blank"));
    EXPECT_EQ(TextLocalizable::LocalizedString("nope"), std::nullopt);
    EXPECT_EQ(TextLocalizable::LocalizedString(""), std::nullopt);
}

TEST_F(TextLocalizableFixture, FollowsTheActiveLanguageAndFont)
{
    auto table = InstallTable();
    table->table = {{"title", "Quotes"}};
    TextLocalizable& label = Make("", 40.0f, true, WidthOf(6, 40));
    label.SetLocalizableKey("title");
    EXPECT_EQ(label.text(), "QUOTES");

    table->table["title"] = "Citations";
    TextLocalizable::SetActiveLanguage("fr");
    TextLocalizable::SetActiveFont("Fonts/DejaVuSans-Bold.ttf");
    Frame();
    EXPECT_EQ(label.currentLanguage(), "fr");
    EXPECT_EQ(label.text(), "CITATIONS");
    EXPECT_EQ(label.font(), "Fonts/DejaVuSans-Bold.ttf");
    // The limit is 6 x 24 = 144 units. Nine characters need 140.4 at 26 points and 145.8 at 27.
    EXPECT_FLOAT_EQ(label.fontSize(), 26.0f); // nine characters in the width of six at 40

    // Switched on again, a label takes what is active and refits.
    label.gameObject().SetActive(false);
    TextLocalizable::SetActiveLanguage("de");
    // No frame runs after this, so the label has to take the new language while it is being
    // switched on.
    label.gameObject().SetActive(true);
    EXPECT_EQ(label.currentLanguage(), "de");
    EXPECT_FLOAT_EQ(label.fontSize(), 26.0f);
}

TEST_F(TextLocalizableFixture, ACopyOfAShrunkLabelKeepsTheAuthoredSize)
{
    TextLocalizable& label = Make("abcdefghij", 40.0f, true, WidthOf(10, 30));
    TextLocalizable& copy = GameTemplates(runtime).Instantiate(label);
    EXPECT_EQ(copy.defaultFontSize(), 40);
    // Lifting the limit shows which size was copied: had the copy taken the shrunken 30 as its
    // authored size, it would stay there.
    copy.UpdateMaxWidth(0.0f);
    EXPECT_FLOAT_EQ(copy.fontSize(), 40.0f);
    EXPECT_EQ(copy.text(), "ABCDEFGHIJ");
}

} // namespace
