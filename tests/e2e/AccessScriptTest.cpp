// Played without much motion, by keyboard alone, and with the desktop's colour
// scheme read from a settings portal of the test's own, through the binary.
#include "support/DrivenGame.h"
#include "support/FakeSettingsPortal.h"
#include "support/PrivateSessionBus.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace DrivenGame;
using nlohmann::json;

// A returning player whose next step is the lesson's play button, with the hand on it.
TEST(AccessScript, WithLessMotionTheMainScreenRestsOnceTheHandHasTappedItsFirstCycles)
{
    // Both settings are played, so the quiet result is measured against a run where the same hand
    // keeps moving.
    for (const bool lessMotion : {false, true}) {
        SCOPED_TRACE(lessMotion);
        TempFolder data;
        // The function edits the save before the game starts, so the game comes up in this state.
        PastTheTutorial(data, [lessMotion](json& saves) {
            saves["gameSaves"]["tutorialState"] = 9;
            saves["gameSaves"]["levelIndex"] = 1;
            saves["settingsSaves"]["reduceMotion"] = lessMotion;
        });
        Game game(data.path());
        // Long enough for the hand's first cycles to end; a shorter wait could find it still
        // moving with less motion too.
        const json dump = game.Do("wait 12");
        ASSERT_EQ(dump["screen"], "Main");
        EXPECT_EQ(dump["tutorial"]["hand"], "Play") << "it still shows where to tap";
        if (lessMotion)
            EXPECT_EQ(dump["frames"]["dueNow"], json::array()) << "nothing loops";
        else
            EXPECT_THAT(dump["frames"]["dueNow"].get<std::vector<std::string>>(), testing::Contains("Engine.TweenManager"))
                << "the hand taps for ever";
        EXPECT_EQ(game.Quit(), 0) << game.err();
    }
}

// The dump holds a string when the ring is on something; an empty text here means no ring.
std::string FocusOn(const json& dump) { return dump["focus"]["on"].is_string() ? dump["focus"]["on"].get<std::string>() : ""; }

// Tab until the ring is on `name` (once round the buttons at most); the dump that shows it.
json TabTo(Game& game, const std::string& name)
{
    json dump = game.Do("key tab");
    // One Tab has been pressed already, so the loop adds at most 19 and the whole search stops at
    // 20.
    for (int tabs = 1; tabs < 20 && FocusOn(dump) != name; ++tabs)
        dump = game.Do("key tab");
    // A failed search is recorded but does not stop the test, and the caller still gets the last
    // dump.
    EXPECT_EQ(FocusOn(dump), name);
    return dump;
}

TEST(AccessScript, TheSettingsAreOpenedSwitchedAndClosedByTabAndEnterAlone)
{
    TempFolder data;
    PastTheTutorial(data, [](json& saves) { saves["gameSaves"]["levelIndex"] = 3; });
    Game game(data.path());
    json dump = game.Do("wait 3");
    ASSERT_EQ(dump["screen"], "Main");
    // The ring belongs to the keyboard: it appears with the first Tab and goes when the pointer is
    // used.
    EXPECT_EQ(FocusOn(dump), "") << "no ring for a pointer player";
    TabTo(game, "Settings");
    dump = game.Do("key enter\nwait 1");
    ASSERT_EQ(PopupTypes(dump), std::vector<std::string>{"Settings"});
    EXPECT_EQ(FocusOn(dump), "") << "the popup waits for a key";

    dump = game.Do("key tab");
    EXPECT_EQ(FocusOn(dump), "BtnClose") << "the popup's first button in reading order";
    // The steps build on each other: Close is first, so one more Tab reaches the sound row.
    dump = game.Do("key tab");
    EXPECT_EQ(FocusOn(dump), "RowSound");
    dump = game.Do("key enter");
    EXPECT_EQ(dump["saves"]["settingsSaves"]["muteSound"], false) << "a brand-new save is muted; Enter turned the sound on";
    // The switch on screen is checked as well as the save, since one could change without the
    // other.
    EXPECT_EQ(Popup(dump, "Settings")->at("settings")["switches"]["sound"], true);
    TabTo(game, "RowReduceMotion");
    dump = game.Do("key enter");
    EXPECT_EQ(dump["saves"]["settingsSaves"]["reduceMotion"], true);
    EXPECT_EQ(Popup(dump, "Settings")->at("settings")["switches"]["reduceMotion"], true);

    // Close lies before the rows, so this goes on past the last one and round to the start.
    TabTo(game, "BtnClose");
    dump = game.Do("key enter\nwait 1");
    EXPECT_EQ(dump["popups"], json::array());
    EXPECT_EQ(FocusOn(dump), "Settings") << "back where it was on the main screen";
    // A tap at a bare position is enough to hide the ring.
    dump = game.Do("tapxy 270 200");
    EXPECT_EQ(FocusOn(dump), "") << "the pointer sends it away";
    EXPECT_EQ(game.Quit(), 0) << game.err();
}

// Dumps until the game follows `scheme` (20 s of real time at most: the portal answers on its own thread).
json WaitForScheme(Game& game, const std::string& scheme)
{
    // Each turn runs a few frames and then looks again: simulated time alone would not do, as the
    // answer comes in real time.
    json dump = game.Do("wait 0.05");
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         dump["device"]["colorScheme"] != scheme && std::chrono::steady_clock::now() < end;)
        dump = game.Do("wait 0.05");
    EXPECT_EQ(dump["device"]["colorScheme"], scheme);
    return dump;
}

TEST(AccessScript, TheDesktopsColourSchemeComesFromTheSettingsPortalAndFollowsItsChanges)
{
    // A bus of the test's own keeps the desktop's real portal and its scheme out of the result.
    PrivateSessionBus bus;
    const std::vector<std::string> environment = {"DBUS_SESSION_BUS_ADDRESS=" + bus.address()};
    {
        // The first game runs before there is a portal on the bus, and must say so and still quit
        // with 0.
        TempFolder data;
        Game game(data.path(), {}, environment);
        game.Do("wait 3");
        EXPECT_EQ(game.Quit(), 0);
        EXPECT_NE(game.err().find("[Appearance] The desktop's colour scheme is not known (no settings portal on the session bus)"),
                  std::string::npos)
            << game.err();
    }
    // In the portal's colour scheme setting 1 asks for dark and 2 for light. The portal is up
    // before the second game starts, so the first value is read and the later ones arrive as
    // changes.
    FakeSettingsPortal portal(bus.address(), {1});
    TempFolder data;
    Game game(data.path(), {}, environment);
    WaitForScheme(game, "dark");
    portal.Change(2);
    WaitForScheme(game, "light");
    // Back to the first value, which shows that the game goes on listening after one change.
    portal.Change(1);
    WaitForScheme(game, "dark");
    EXPECT_EQ(game.Quit(), 0) << game.err();
}

} // namespace
