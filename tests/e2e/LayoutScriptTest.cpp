// Every screen, lesson and popup laid out on the screens players hold, through the
// binary: at each size, in each look (a theme and a text size), the game is played into
// each state, and its layout dump must keep the rules of support/LayoutCheck.h. A test
// of the check itself moves an element over another and sees it fail.
#include "support/DrivenGame.h"
#include "support/LayoutCheck.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <cctype>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace DrivenGame;
using nlohmann::json;

// What the rules read of theme `name`: the paper under everything, the faded text
// colours, the pictograms' font, and the layers drawn over everything.
LayoutCheck::Legibility Legibility(const std::string& name = "Light")
{
    {
        // The colours come from the theme files in the assets folder, so a changed theme is
        // measured with its new colours. A name with no file behind it leaves the stream empty,
        // and json::parse then throws.
        const json theme =
            json::parse(std::ifstream(std::filesystem::path(GLYPHICA_ASSETS_DIR) / "Settings" / "Themes" / (name + ".json")));
        // "#f6c52a" has seven characters and becomes "#f6c52aff", with a full alpha. A colour of
        // another length is taken to carry its alpha already and passes unchanged.
        const auto opaque = [](std::string hex) { return hex.size() == 7 ? hex + "ff" : hex; };
        // std::tolower is undefined for a negative char, so each character goes through unsigned
        // char first.
        const auto lower = [](std::string text) {
            for (char& c : text)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return text;
        };
        LayoutCheck::Legibility look;
        look.base = lower(theme["paper"].get<std::string>());
        // The theme is const, so operator[] cannot insert a key it lacks and looking one up is
        // undefined. A colour renamed in the theme files has to be renamed here too.
        for (const char* faded : {"clueFinished", "clueFinishedHighlighted", "keyLabelDisabled"})
            look.faded.insert(lower(opaque(theme[faded].get<std::string>())));
        look.iconFonts = {"MaterialIcons-Regular"};
        // The desktop's ad network draws its adverts over everything, as a phone's would.
        look.overAll = {"HouseAdBanner", "HouseAdFullscreen"};
        return look;
    }
}

// The layout's faults in `dump`, reported under the scene's name, measured against the
// theme the game says it shows.
void ExpectSound(const json& dump, const std::string& scene)
{
    // In a helper, ASSERT leaves only the helper: the calling test goes on to its next scene.
    // Without the layout the lines below would have nothing to read.
    ASSERT_TRUE(dump.contains("layout")) << scene;
    // The game's own report picks the theme, not the look the test asked for. Anything but "dark",
    // or a look that is no object, is measured as Light.
    const std::string shown = dump["look"].is_object() && dump["look"]["shown"] == "dark" ? "Dark" : "Light";
    const std::vector<std::string> faults = LayoutCheck::Faults(dump["layout"], Legibility(shown));
    std::string listed;
    // A broken screen can have a long list of faults, so twelve are printed and the rest counted.
    // Fifteen faults give twelve lines and "... 3 more"; exactly twelve give no such last line.
    for (std::size_t k = 0; k < faults.size() && k < 12; ++k)
        listed += "\n  " + faults[k];
    if (faults.size() > 12)
        listed += "\n  ... " + std::to_string(faults.size() - 12) + " more";
    // EXPECT lets the test play on, so one run reports the faults of its later scenes as well.
    EXPECT_TRUE(faults.empty()) << scene << ": " << faults.size() << " faults" << listed;
}

// After `lines`, the popup of `type` is open and the layout sound.
json ExpectPopup(Game& game, const std::string& lines, const std::string& type, const std::string& scene)
{
    const json dump = game.Do(lines);
    // This function returns a value, and ASSERT can only be used where the function returns void.
    // A missing popup is therefore recorded and the layout measured all the same; a caller that
    // must stop checks for itself.
    EXPECT_NE(Popup(dump, type), nullptr) << scene << ": no " << type << " popup";
    ExpectSound(dump, scene);
    return dump;
}

// After `lines`, the lesson `name` shows and the layout is sound.
json ExpectLesson(Game& game, const std::string& lines, const std::string& name, const std::string& scene)
{
    const json dump = game.Do(lines);
    // Both checks read the one dump taken after the last command, so a wrong lesson and the faults
    // of its layout are reported together under the same scene.
    EXPECT_EQ(dump["tutorial"]["overlay"]["name"], name) << scene;
    ExpectSound(dump, scene);
    return dump;
}

// The shipped level with the most cells, by its number from 1.
int LargestLevel()
{
    const json index = json::parse(std::ifstream(std::filesystem::path(GLYPHICA_ASSETS_DIR) / "Settings" / "LevelsData.json"));
    int best = 1;
    // Starting from 0 cells and replacing only on a strictly larger count, the search keeps the
    // earliest of several equally large levels. An empty list gives level 1.
    std::size_t most = 0;
    int number = 0;
    // The index only lists ids, so each level's own file is read for its size. The number is the
    // place in this list counted from 1; a save counts from 0.
    for (const auto& entry : index["_levelsList"]["levels"]) {
        ++number;
        const json level = Level(entry["id"].get<std::string>());
        if (level["solution"].size() > most) {
            most = level["solution"].size();
            best = number;
        }
    }
    return best;
}

// Rewrites the stored progress, so that the next game started on the folder opens at the level and
// tutorial state given. The level is numbered from 1 and stored from 0: level 8 is written as 7.
// The callers quit the game using the folder before they come here.
void SkipToLevel(const TempFolder& data, int levelNumber, int tutorialState)
{
    EditStoredSave(data, [=](json& saves) {
        saves["gameSaves"]["levelIndex"] = levelNumber - 1;
        saves["gameSaves"]["tutorialState"] = tutorialState;
    });
}

// A theme and a text size, as the driver's look command names them.
struct Look {
    // Both members point at string literals, which live as long as the program, so a Look can be
    // copied freely into the test parameters.
    const char* theme;
    const char* textSize;
};

// Each TEST_P below runs once for every pair of a window size and a Look. With ten sizes and five
// looks that is 50 runs a test, so a scene added to one of them is played 50 times.
class LayoutScript : public testing::TestWithParam<std::tuple<const char*, Look>> {
protected:
    // The size is a start argument, so a second game started in the same test needs it passed
    // again, as does the look.
    std::vector<std::string> Size() const { return {"--size", std::get<0>(GetParam())}; }
    // Chosen once the game has read its saves (the player's settings are kept in them).
    std::string ChooseLook() const
    {
        // The command ends with its own newline, so it can stand between two others. Callers put a
        // short wait before it and the remainder after it: 0.1 and 2.9 make the usual 3 seconds.
        const Look look = std::get<1>(GetParam());
        return std::string("look ") + look.theme + " " + look.textSize + "\n";
    }
};

// Plays the guided first level from an empty folder, then reuses that folder for two later
// lessons. Between the runs the game is quit and the stored progress moved on, which saves playing
// the levels in between.
TEST_P(LayoutScript, TheFirstLevelsLessonsFitTheScreen)
{
    TempFolder data;
    Game game(data.path(), Size());
    ExpectSound(game.Do("wait 0.1\n" + ChooseLook() + "wait 0.9"), "the splash");
    json dump = WaitForHand(game, 8.0);
    ExpectSound(dump, "step 1: the first bubble, the arrows and the hand on H");
    // The first four letters of HELLO share one kind of scene. The O is typed after the loop
    // because it ends the row: the scene that follows is checked only once the hand shows again.
    for (const char* key : {"H", "E", "L", "L"}) {
        dump = game.Do(std::string("type ") + key + "\nwait 0.6");
        ExpectSound(dump, "step " + std::to_string(dump["tutorial"]["state"].get<int>()) + ": the arrows under the word");
    }
    dump = game.Do("type O");
    dump = WaitForHand(game);
    // The tap on cell 7 belongs to step 7. In another step the scenes that follow would not be the
    // ones they are named after, so the test stops here.
    ASSERT_EQ(dump["tutorial"]["state"], 7);
    ExpectSound(dump, "step 7: the second row and the hand on a cell");
    dump = game.Do("tap Cell 7\nwait 1.6");
    ExpectSound(dump, "step 8: the last bubble");
    SolveLevel(game, dump);
    ExpectPopup(game, "wait 3", "LevelCompleted", "the level-completed page");
    ExpectLesson(game, "tap BtnNext\nwait 1", "PlayButton", "the main screen's play-button lesson");
    ExpectLesson(game, "tap Play\nwait 1", "Mistakes", "the mistakes lesson");
    // Quitting does two jobs: a non-zero exit status fails the test with the game's error output,
    // and the save is no longer in use when it is edited next.
    EXPECT_EQ(game.Quit(), 0) << game.err();

    SkipToLevel(data, 8, 11);
    {
        // The braces end this game before the save is edited again for the hidden-letters lesson.
        Game lockers(data.path(), Size());
        dump = ExpectLesson(lockers, "wait 0.1\n" + ChooseLook() + "wait 2.9\ntap Play\nwait 1", "Lockers", "the lockers lesson");
        // The lesson lifts two cells, the lock and the cell it points at. The second is read by
        // its index just below, so the count has to be right first.
        ASSERT_EQ(dump["tutorial"]["overlay"]["cells"].size(), 2u);
        const int pointed = dump["tutorial"]["overlay"]["cells"][1]["cell"];
        ExpectSound(lockers.Do("tap Lesson Cell " + std::to_string(pointed) + "\nwait 0.6"), "the lockers lesson's key");
        EXPECT_EQ(lockers.Quit(), 0) << lockers.err();
    }
    SkipToLevel(data, 15, 13);
    Game hidden(data.path(), Size());
    ExpectLesson(hidden, "wait 0.1\n" + ChooseLook() + "wait 2.9\ntap Play\nwait 1", "HiddenLetters", "the hidden-letters lesson");
    EXPECT_EQ(hidden.Quit(), 0) << hidden.err();
}

// Uses the level with the most cells, where the board leaves the least room. The popups are
// visited in a chain: a "key back" closes one before the next is opened, so a step inserted here
// must leave the same page behind it.
TEST_P(LayoutScript, TheScreensAndPopupsOfALargeLevelFitTheScreen)
{
    TempFolder data;
    const int level = LargestLevel();
    PastTheTutorial(data, [level](json& saves) { saves["gameSaves"]["levelIndex"] = level - 1; });
    Game game(data.path(), Size());
    ExpectSound(game.Do("wait 0.1\n" + ChooseLook() + "wait 2.9"), "the main screen");
    ExpectPopup(game, "tap BtnInfo\nwait 1", "UserProfile", "the profile");
    ExpectPopup(game, "key back\nwait 1\ntap Statistics\nwait 1", "Statistics", "the statistics");
    ExpectPopup(game, "key back\nwait 1\ntap Shop\nwait 1", "Shop", "the shop");
    // No "key back" here, as the gift is taken inside the shop that the step before left open.
    ExpectPopup(game, "tap BtnFreeHints\nwait 0.3", "Shop", "the shop's hints given");
    ExpectPopup(game, "key back\nwait 1\ntap Settings\nwait 1", "Settings", "the settings");
    ExpectPopup(game, "key back\nwait 1\ndebug-menu\nwait 1", "CheatMenu", "the debug menu");

    json dump = game.Do("key back\nwait 1\ntap Play\nwait 4");
    // Were another level open, the checks below would still run but would no longer measure the
    // largest board.
    ASSERT_EQ(dump["gameScreen"]["level"], level);
    // Fills part of the board with right letters. The loop ends after 30 of them, or sooner when
    // no cell is active (-1). Each new dump is kept because the next letter is worked out from it.
    for (int typed = 0; typed < 30 && dump["board"]["activeCell"] != -1; ++typed)
        dump = game.Do("type " + RightLetter(dump));
    // The first of three mistakes in this level. The other two are typed after the rules and
    // settings pages, and the third brings up the revive popup, so a wrong letter added in between
    // would open it too early.
    dump = game.Do("type " + WrongLetter(dump) + "\nwait 1");
    ExpectSound(dump, "the game screen mid-level");
    ExpectSound(game.Do("tap BtnUseHint\nwait 1"), "the hint tool");
    ExpectPopup(game, "key back\nwait 1\ntap BtnHowTo\nwait 1", "HowToPlay", "the rules, page 1");
    // Page 1 is already open, so three taps reach page 4. The popup's type is the same on all of
    // them; only the scene's name tells which page a fault is on.
    for (int page = 2; page <= 4; ++page)
        ExpectPopup(game, "tap BtnNext\nwait 1", "HowToPlay", "the rules, page " + std::to_string(page));
    ExpectPopup(game, "key back\nwait 1\ntap BtnSettings\nwait 1", "Settings", "the settings from a level");
    dump = game.Do("key back\nwait 1");
    dump = game.Do("type " + WrongLetter(dump));
    dump = game.Do("type " + WrongLetter(dump) + "\nwait 1");
    ASSERT_NE(Popup(dump, "Revive"), nullptr);
    ExpectSound(dump, "the revive popup");
    dump = game.Do("tap BtnRevive\nwait 1");
    SolveLevel(game, dump);
    ExpectPopup(game, "wait 6", "LevelCompleted", "the level-completed page of a long quotation");
    EXPECT_EQ(game.Quit(), 0) << game.err();

    // With no lives left, Play opens the more-lives popup instead of the level. The hints are
    // emptied in the same edit for the run after this one.
    EditStoredSave(data, [](json& saves) {
        saves["gameSaves"]["livesCount"] = 0;
        saves["gameSaves"]["hintsCount"] = 0;
    });
    Game poor(data.path(), Size());
    dump = poor.Do("wait 0.1\n" + ChooseLook() + "wait 2.9\ntap Play\nwait 1");
    ASSERT_NE(Popup(dump, "MoreLives"), nullptr);
    ExpectSound(dump, "the more-lives popup");
    EXPECT_EQ(poor.Quit(), 0) << poor.err();

    // Only the lives are given back, so the level opens again while the hints stay as they were.
    // The hint button then leads to a popup, not to the hint tool as it did earlier.
    EditStoredSave(data, [](json& saves) { saves["gameSaves"]["livesCount"] = 5; });
    Game offline(data.path(), Size());
    dump = offline.Do("wait 0.1\n" + ChooseLook() + "wait 2.9\ntap Play\nwait 4\nnetwork offline\ntap BtnUseHint\nwait 1");
    ASSERT_NE(Popup(dump, "NoInternet"), nullptr);
    ExpectSound(dump, "the no-internet popup");
    // The same button pressed with the network back gives an alert instead, so one run covers both
    // popups.
    dump = offline.Do("key back\nwait 1\nnetwork online\ntap BtnUseHint\nwait 1");
    ASSERT_NE(Popup(dump, "AlertMessage"), nullptr);
    ExpectSound(dump, "an alert");
    EXPECT_EQ(offline.Quit(), 0) << offline.err();
}

TEST_P(LayoutScript, TheLevelInfoAndTheBannerFitTheScreen)
{
    TempFolder data;
    // A new level 8 says how few players solved it at the first try.
    PastTheTutorial(data, [](json& saves) {
        // Stored from 0, so 7 is level 8.
        saves["gameSaves"]["levelIndex"] = 7;
        saves["gameplaySaves"]["levelName"] = "";
    });
    Game game(data.path(), Size());
    json dump = game.Do("wait 0.1\n" + ChooseLook() + "wait 12.9\ntap Play\nwait 1.5");
    ASSERT_NE(Popup(dump, "LevelInfo"), nullptr);
    ExpectSound(dump, "the level-info popup");
    dump = game.Do("key back\nwait 2");
    // Without this the layout could pass simply because no banner was drawn, and the scene would
    // prove nothing about the room it needs.
    ASSERT_TRUE(dump["ads"]["policy"]["banner"]["shown"].get<bool>()) << "the banner shows from level 3 on";
    ExpectSound(dump, "the game screen with the banner");
    EXPECT_EQ(game.Quit(), 0) << game.err();
}

// The drawn element whose path ends with `end` (the first one); null when none is drawn.
const json* Drawn(const json& dump, const std::string& end)
{
    // The search goes in the dump's order and compares path endings. A leading slash in the ending
    // ties it to a whole name: "/Shop" does not match "BtnShop". The pointer leads into the dump,
    // which must outlive it.
    for (const json& element : dump["layout"]["elements"])
        if (element["path"].get<std::string>().ends_with(end))
            return &element;
    return nullptr;
}

// A missing element is recorded as a failure and answered with a default box, so the comparisons
// around the call can still be made without a null pointer.
LayoutCheck::Box BoxOf(const json& dump, const std::string& end)
{
    const json* element = Drawn(dump, end);
    EXPECT_NE(element, nullptr) << end << " is not drawn";
    return element ? LayoutCheck::Box::Of((*element)["rect"]) : LayoutCheck::Box{};
}

// The horizontal middle only: a box at x 100 with width 40 gives 120.
double Middle(const LayoutCheck::Box& box) { return box.x + box.w / 2.0; }

// A window resized (or a phone turned) in the middle of a lesson: the screen lays
// itself out again, and what the lesson points at, copies or explains follows.
// The daily challenge's and the weekly event's pages, in the week whose theme is the longest,
// with a streak on the card and every state of a day in the calendar.
TEST_P(LayoutScript, TheChallengesPagesFitTheScreen)
{
    TempFolder data;
    PastTheTutorial(data, [](json& saves) {
        json days = json::array();
        for (const int day : {20948, 20949})
            days.push_back({{"day", day}, {"solved", true}, {"levelName", ""}, {"mistakes", 0}, {"time", 0.0}, {"cellsStates", json::array()}});
        // Counted in days from 1 January 1970, the device's date below, 12 May 2027, is 20950. The
        // two solved days, 20948 and 20949, are therefore the two before it, and a streak of 2
        // ending on 20949 is still running.
        saves["challengeSaves"] = {{"dailyLevels", days}, {"eventLevels", json::array()}, {"streakCurrent", 2},
                                   {"streakLongest", 2}, {"streakLastDay", 20949}, {"trophies", json::array()}};
    });
    std::vector<std::string> args = Size();
    // The date decides the event's theme, the card's text and the calendar, so the clock is fixed.
    // TZ=UTC keeps it the same day on a machine in another time zone.
    args.insert(args.end(), {"--device-time", "2027-05-12T10:00:00Z"});
    Game game(data.path(), args, {"TZ=UTC"});
    json dump = game.Do("wait 0.1\n" + ChooseLook() + "wait 2.9");
    // This and the next check confirm that the fixed date gave the long theme and the running
    // streak. Otherwise the cards would be measured with shorter texts than intended.
    ASSERT_EQ(dump["event"]["theme"], "Henry Wadsworth Longfellow");
    ASSERT_EQ(dump["daily"]["card"]["line"], "Wed 12 May \u00b7 streak 2");
    ExpectSound(dump, "the main screen with both cards");
    // Both cards call their button "Button", so the tap needs the path through DailyChallenge or
    // Tournament to pick one.
    ExpectPopup(game, "tap ScreenMain/SafeArea/Column/Events/DailyChallenge/Button\nwait 1", "DailyChallenge", "the calendar");
    // A day left half way shows as started.
    dump = game.Do("tap Day 3\nwait 2");
    ASSERT_EQ(dump["screen"], "Game");
    dump = game.Do("type " + RightLetter(dump) + "\nkey back\nwait 1.5");
    ExpectPopup(game, "tap BtnPrevious\nwait 0.5", "DailyChallenge", "the calendar of the month before");
    // BtnNext first undoes the step to the month before, so that "Day 12" is the device's today.
    // The debug menu's button then completes the level without typing it.
    dump = ExpectPopup(game, "tap BtnNext\nwait 0.5\ntap Day 12\nwait 2\ndebug-menu\nwait 0.5\ntap BtnCompleteLevel\nwait 4",
                       "LevelCompleted", "a daily level's completed page");
    EXPECT_EQ((*Popup(dump, "LevelCompleted"))["subtitle"], "Wednesday's daily challenge solved!");
    ExpectPopup(game, "tap BtnNext\nwait 1.5", "DailyChallenge", "the calendar with today solved");
    dump = game.Do("key back\nwait 1\ntap ScreenMain/SafeArea/Column/Events/Tournament/Button\nwait 2\ndebug-menu\nwait 0.5\ntap BtnCompleteLevel\nwait 4");
    ASSERT_NE(Popup(dump, "LevelCompleted"), nullptr);
    EXPECT_EQ((*Popup(dump, "LevelCompleted"))["subtitle"], "Henry Wadsworth Longfellow");
    ExpectSound(dump, "an event level's completed page");
    EXPECT_EQ(game.Quit(), 0) << game.err();
}

// Resizes a running game instead of starting one at each size, so each layout is reached from the
// one before it: 360x640 follows 1280x720. This shows that the lesson's arrows, hand, bubble and
// lifted cells move with the grid.
TEST(LayoutScript, TheLessonsFollowTheGridWhenTheScreenIsResized)
{
    TempFolder data;
    {
        Game game(data.path());
        WaitForHand(game, 8.0);
        for (const char* key : {"H", "E", "L"})
            game.Do(std::string("type ") + key + "\nwait 0.6");
        for (const char* size : {"1280x720", "360x640", "768x1024", "540x960"}) {
            SCOPED_TRACE(size);
            const json dump = game.Do(std::string("resize ") + size + "\nwait 0.5");
            ASSERT_EQ(dump["tutorial"]["state"], 4) << "the second L, with the arrow up at the first";
            ExpectSound(dump, std::string("the first level's fourth letter at ") + size);
            // Columns count from 0. With H, E and L typed, the next letter is the fourth, in
            // column 3, and the L typed before it stands in column 2.
            const auto clue = BoxOf(dump, "/Column clue 3");
            // Half the clue's width as tolerance means the arrowhead's middle must lie within that
            // column. Its exact place inside the column is left open.
            EXPECT_NEAR(Middle(BoxOf(dump, "/Arrow 1/Nudge/Head")), Middle(clue), clue.w / 2) << "down onto the active column's clue";
            // y grows downwards, so the smaller value is the higher one.
            EXPECT_LT(BoxOf(dump, "/Arrow 1/Nudge/Head").y, clue.y) << "from above it";
            const auto before = BoxOf(dump, "/Column clue 2");
            EXPECT_NEAR(Middle(BoxOf(dump, "/Arrow 4/Nudge/Head")), Middle(before), before.w / 2) << "up at the L typed before";
            EXPECT_TRUE(BoxOf(dump, "/TutorialHand/Mirror/Container/Hand").Overlaps(BoxOf(dump, "/Key L/Background")))
                << "the hand on the key that types";
            EXPECT_LE(BoxOf(dump, "/TutorialBubble/Card").bottom(), clue.y + 1) << "the bubble above the clues";
        }
        EXPECT_EQ(game.Quit(), 0) << game.err();
    }
    SkipToLevel(data, 8, 11);
    Game game(data.path());
    json dump = game.Do("wait 3\ntap Play\nwait 1");
    ASSERT_EQ(dump["tutorial"]["overlay"]["name"], "Lockers");
    for (const char* size : {"1280x720", "360x640"}) {
        SCOPED_TRACE(size);
        dump = game.Do(std::string("resize ") + size + "\nwait 0.5");
        ExpectSound(dump, std::string("the lockers lesson at ") + size);
        for (const json& copy : dump["tutorial"]["overlay"]["cells"]) {
            const std::string cell = "Cell " + std::to_string(copy["cell"].get<int>());
            const auto lifted = BoxOf(dump, "/Lesson " + cell);
            // Cells are numbered along the rows, so the division gives the row: on a board 8 wide,
            // cell 9 is in row 9 / 8 = 1. Naming the row picks the board's cell and not the
            // lesson's copy, whose path also ends in "Cell 9".
            const auto under = BoxOf(dump, "Row " + std::to_string(copy["cell"].get<int>() / dump["board"]["size"]["width"].get<int>()) + "/" + cell);
            EXPECT_NEAR(lifted.x, under.x, 1.0) << cell << "'s copy over it";
            EXPECT_NEAR(lifted.y, under.y, 1.0) << cell;
            EXPECT_NEAR(lifted.w, under.w, 1.0) << cell;
        }
    }
    EXPECT_EQ(game.Quit(), 0) << game.err();
}

// Gives names such as At540x960_dark_larger. GoogleTest wants them unique and made of letters,
// digits and underscores, so a new size or look must keep to these.
std::string CaseName(const testing::TestParamInfo<std::tuple<const char*, Look>>& info)
{
    const auto& [size, look] = info.param;
    return std::string("At") + size + "_" + look.theme + "_" + look.textSize;
}

// Every size in the light theme at each text size, and in the dark theme at the
// smallest and largest text.
INSTANTIATE_TEST_SUITE_P(Screens, LayoutScript,
                         testing::Combine(testing::Values("540x960", "540x1170", "540x1280", "720x1280", "768x1024", "1280x720",
                                                          "360x640", "540x700", "700x800", "720x500"),
                                          testing::Values(Look{"light", "normal"}, Look{"light", "large"}, Look{"light", "larger"},
                                                          Look{"dark", "normal"}, Look{"dark", "larger"})),
                         CaseName);

// The check itself: a sound layout, then the same one with a button moved over
// another, one moved out of the safe area, a label's text grown past its box, a label
// drawn in nearly its background's colour and a dimming that stops short of the
// screen's edge: each is found, and blamed on it alone.
TEST(LayoutCheck, FailsWhenAnElementMovesOverAnother)
{
    TempFolder data;
    PastTheTutorial(data);
    Game game(data.path());
    const json dump = game.Do("wait 3");
    ASSERT_EQ(dump["screen"], "Main");
    const json& sound = dump["layout"];
    // The starting layout must have no faults of its own, or those found below could not be put
    // down to the edit.
    ASSERT_EQ(LayoutCheck::Faults(sound, Legibility()), std::vector<std::string>{});

    // Returns a reference into the layout, so that an edit changes the copy under test; without
    // the written return type the lambda would return a copy. When nothing matches, the failure is
    // recorded and the layout itself returned, as a reference has to refer to something.
    const auto element = [](json& layout, const std::string& end) -> json& {
        for (json& entry : layout["elements"])
            if (entry["path"].get<std::string>().ends_with(end))
                return entry;
        ADD_FAILURE() << "no element " << end;
        return layout;
    };
    // Each case holds one edit and the words its first fault must contain. The first word is the
    // changed element's name, which the loop also looks for in the other faults, so it has to stay
    // first.
    const struct {
        const char* change;
        std::function<void(json&)> edit;
        std::vector<std::string> named;
    } cases[] = {
        {"a button moved over another",
         [&](json& layout) {
             json& shop = element(layout, "/Shop")["rect"];
             const json& statistics = element(layout, "/Statistics")["rect"];
             // Ten units to the side of Statistics and at the same height, so the two overlap
             // without coinciding.
             shop[0] = statistics[0].get<double>() + 10;
             shop[1] = statistics[1];
         },
         {"Shop", "overlaps", "Statistics"}},
        {"a button moved off the safe area",
         [&](json& layout) { element(layout, "/Shop")["rect"][0] = -20; },
         {"Shop", "not inside the safe area"}},
        {"a label's text wider than its box",
         [&](json& layout) {
             // Set from the box's own width, so the text is 5 too wide whatever the theme's or the
             // language's label measures.
             json& label = element(layout, "/Play/Face/Label");
             label["textWidth"] = label["boxWidth"].get<double>() + 5;
         },
         {"Play/Face/Label", "wide"}},
        {"a label faded to the paper it lies on",
         [&](json& layout) { element(layout, "/Play/Face/Level")["textColors"] = {"#f6c52aff"}; },
         {"Play/Face/Level", "contrast"}},
        {"a dimming short of the bottom edge",
         [](json& layout) {
             const double width = layout["screen"][0], height = layout["screen"][1];
             // As wide as the screen but 100 short of its height: on a screen 960 high it would
             // end at 860.
             layout["elements"].push_back({{"path", "Dimming"}, {"rect", {0, 0, width, height - 100}}, {"pointer", true}, {"alpha", 0.6}});
         },
         {"Dimming", "dims part of the screen"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // Each case starts from a fresh copy of the sound layout, so the edits do not add up.
        json changed = sound;
        c.edit(changed);
        const std::vector<std::string> faults = LayoutCheck::Faults(changed, Legibility());
        // faults[0] is read next, which an empty list does not have.
        ASSERT_FALSE(faults.empty());
        for (const std::string& part : c.named)
            EXPECT_NE(faults[0].find(part), std::string::npos) << faults[0];
        for (const std::string& fault : faults)
            EXPECT_NE(fault.find(c.named[0]), std::string::npos) << "only the changed element is blamed: " << fault;
    }
    EXPECT_EQ(game.Quit(), 0) << game.err();
}

} // namespace
