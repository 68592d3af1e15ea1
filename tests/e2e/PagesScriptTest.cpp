// The player's own pages through the binary: the profile's avatars, the
// settings switches, the shop's daily gift, the statistics and the pages the
// settings open. Each run starts past the guided first levels, with the
// tutorial's state stored as the tutorial leaves it (14).
#include "app/PhoneScreen.h"
#include "support/AssetsCopy.h"
#include "support/DrivenGame.h"
#include "support/FakeXdgOpen.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <regex>
#include <string>

namespace {

using nlohmann::json;
using namespace DrivenGame;

// The reference leads into the profile passed in, so the dump it came from must stay alive and
// unassigned while the cell is used.
const json& Cell(const json& profile, const std::string& id)
{
    for (const auto& cell : profile["cells"])
        if (cell["id"] == id)
            return cell;
    static const json none;
    ADD_FAILURE() << "no cell " << id;
    return none;
}

// Three runs share one folder, so what one run saves the next must load: a free avatar is chosen,
// then the IQ point earned that unlocks the raven, then a day passes.
TEST(PagesScript, AFreeAvatarIsChosenAndSavedAndAnIqAvatarComesWithTheIq)
{
    TempFolder data;
    // Two levels into the day, one IQ point from earlier days: IQ 101, the next point at the third level.
    PastTheTutorial(data, [](json& saves) {
        saves["gameSaves"]["levelIndex"] = 1;
        saves["gameSaves"]["userIqIncrement"] = 1;
        saves["gameSaves"]["dailyLevels"] = 2;
    });
    {
        Game game(data.path());
        json dump = game.Do("wait 3\ntap BtnInfo\nwait 1");
        const json* profile = Popup(dump, "UserProfile");
        ASSERT_NE(profile, nullptr) << dump["popups"];
        // This reference and the profile pointer lead into the dump and are lost when it is
        // assigned again. That is why the checks after the next command look the popup up anew.
        const json& page = (*profile)["profile"];
        EXPECT_EQ(page["iq"], "101");
        EXPECT_EQ(page["iqNext"], "102");
        EXPECT_EQ(page["dailyTask"], "2/3");
        // Pins the number of avatars, so adding one to the game means changing it here.
        ASSERT_EQ(page["cells"].size(), 12u);
        // The three cells compared whole show the three badges: none on a free avatar, a video
        // count, and an IQ to reach. A field added to a cell would break these comparisons.
        EXPECT_EQ(Cell(page, "avatar_owl"), (json{{"id", "avatar_owl"}, {"locked", false}, {"selected", true}, {"badge", "none"}, {"badgeText", ""}}));
        EXPECT_EQ(Cell(page, "avatar_hare"), (json{{"id", "avatar_hare"}, {"locked", true}, {"selected", false}, {"badge", "video"}, {"badgeText", "0/2"}}));
        EXPECT_EQ(Cell(page, "avatar_raven"), (json{{"id", "avatar_raven"}, {"locked", true}, {"selected", false}, {"badge", "iq"}, {"badgeText", "IQ 102"}}));
        EXPECT_EQ(dump["header"]["avatar"], "avatar_owl");

        dump = game.Do("tap avatar_fox\nwait 0.5");
        EXPECT_EQ(dump["header"]["avatar"], "avatar_fox") << "the main screen's header under the page";
        EXPECT_EQ(dump["saves"]["gameSaves"]["userAvatarId"], "avatar_fox");
        EXPECT_TRUE(Cell(Popup(dump, "UserProfile")->at("profile"), "avatar_fox")["selected"]);
        EXPECT_FALSE(Cell(Popup(dump, "UserProfile")->at("profile"), "avatar_owl")["selected"]);

        // At IQ 101 the raven, which needs 102, only brings an alert. The saved avatar must still
        // be the fox afterwards.
        dump = game.Do("tap avatar_raven\nwait 0.5");
        const json* alert = Popup(dump, "AlertMessage");
        ASSERT_NE(alert, nullptr) << dump["popups"];
        EXPECT_EQ((*alert)["header"], "Locked!");
        EXPECT_EQ((*alert)["message"], "Reach IQ Level 102 to Unlock");
        EXPECT_EQ(dump["saves"]["gameSaves"]["userAvatarId"], "avatar_fox");
        // Two pages lie over each other: the button closes the alert and the back key the profile.
        // An empty list shows that both are gone.
        dump = game.Do("tap BtnClose\nwait 0.5\nkey back\nwait 1");
        EXPECT_EQ(dump["popups"], json::array());
        EXPECT_EQ(game.Quit(), 0) << game.err();
    }
    {
        Game game(data.path());
        json dump = game.Do("wait 3");
        EXPECT_EQ(dump["stored"]["gameSaves"]["userAvatarId"], "avatar_fox") << "chosen and kept";
        EXPECT_EQ(dump["header"]["avatar"], "avatar_fox");

        // The day's third level brings IQ 102, and the raven with it.
        dump = SolveLevel(game, game.Do("tap Play\nwait 1.5"));
        dump = game.Do("wait 3\ntap BtnNext\nwait 2");
        ASSERT_EQ(dump["screen"], "Main");
        // Two levels were stored for the day and one was just solved, which makes three and lifts
        // 101 to 102. The header gives the IQ as a number, the profile page as text.
        EXPECT_EQ(dump["header"]["iq"], 102);
        dump = game.Do("tap BtnInfo\nwait 1");
        const json& page = Popup(dump, "UserProfile")->at("profile");
        EXPECT_EQ(Cell(page, "avatar_raven")["locked"], false);
        EXPECT_EQ(Cell(page, "avatar_raven")["badge"], "none");
        // The heron still waits for its IQ: the new point unlocked the raven, not the whole set.
        EXPECT_EQ(Cell(page, "avatar_heron")["badge"], "iq");
        dump = game.Do("tap avatar_raven\nwait 0.5");
        EXPECT_EQ(dump["header"]["avatar"], "avatar_raven");
        EXPECT_EQ(game.Quit(), 0) << game.err();
    }
    {
        // A day later the IQ stays and so does the avatar; the new day's task starts at 0.
        Game game(data.path());
        // The clock moves a full day before the page opens. The task falls back to 0 of 3, while
        // the point and the avatar earned with it stay.
        json dump = game.Do("clock +86400\nwait 3\ntap BtnInfo\nwait 1");
        EXPECT_EQ(dump["header"]["iq"], 102);
        EXPECT_EQ(dump["header"]["avatar"], "avatar_raven");
        const json& page = Popup(dump, "UserProfile")->at("profile");
        EXPECT_EQ(page["dailyTask"], "0/3");
        EXPECT_TRUE(Cell(page, "avatar_raven")["selected"]);
        EXPECT_EQ(game.Quit(), 0) << game.err();
    }
}

// Follows the sound through three runs on one folder: switched on in the first, found on and
// switched off in the second, found off in the third. The switch, the device and the save are
// compared because each could drift from the others.
TEST(PagesScript, TheSettingsSwitchesMuteWhatTheyNameAndSurviveARestart)
{
    TempFolder data;
    PastTheTutorial(data);
    {
        Game game(data.path());
        json dump = game.Do("wait 3\ntap Settings\nwait 1");
        const json* settings = Popup(dump, "Settings");
        ASSERT_NE(settings, nullptr) << dump["popups"];
        EXPECT_EQ((*settings)["settings"]["actionButtons"], false) << "opened from the main screen";
        // Compared as a whole, so another row reported here would fail the test as well.
        EXPECT_EQ((*settings)["settings"]["rows"], (json{{"music", false}, {"haptic", false}})) << "no vibrator on a desktop";
        // A new player starts with the sounds off.
        EXPECT_EQ((*settings)["settings"]["switches"]["sound"], false);
        // The senses are opposite: a switch at false means soundMuted is true, and the save keeps
        // muteSound, not the switch.
        EXPECT_EQ(dump["device"]["soundMuted"], true);

        dump = game.Do("tap RowSound\nwait 0.5");
        EXPECT_EQ(Popup(dump, "Settings")->at("settings")["switches"]["sound"], true);
        EXPECT_EQ(dump["device"]["soundMuted"], false);
        EXPECT_EQ(dump["saves"]["settingsSaves"]["muteSound"], false);
        // The sound is on at this point; two more taps turn it off and on again, so the next run
        // must find muteSound false. An odd number of taps would turn round what that run expects.
        dump = game.Do("tap RowSound\nwait 0.5\ntap RowSound\nwait 0.5\nkey back\nwait 1");
        EXPECT_EQ(dump["popups"], json::array());
        EXPECT_EQ(game.Quit(), 0) << game.err();
    }
    {
        Game game(data.path());
        json dump = game.Do("wait 3");
        EXPECT_EQ(dump["stored"]["settingsSaves"]["muteSound"], false);
        EXPECT_EQ(dump["device"]["soundMuted"], false);
        dump = game.Do("tap Settings\nwait 1");
        EXPECT_EQ(Popup(dump, "Settings")->at("settings")["switches"]["sound"], true);
        dump = game.Do("tap RowSound\nwait 0.5\nkey back\nwait 1");
        EXPECT_EQ(dump["device"]["soundMuted"], true);
        EXPECT_EQ(game.Quit(), 0) << game.err();
    }
    {
        Game game(data.path());
        json dump = game.Do("wait 3");
        EXPECT_EQ(dump["device"]["soundMuted"], true);
        // From a level: home and restart too.
        dump = game.Do("tap Play\nwait 2\ntap BtnSettings\nwait 1");
        ASSERT_EQ(dump["screen"], "Game");
        // Opened from a level the page has the action buttons, which it lacked when opened from
        // the main screen above.
        EXPECT_EQ(Popup(dump, "Settings")->at("settings")["actionButtons"], true);
        dump = game.Do("tap BtnHome\nwait 2");
        EXPECT_EQ(dump["screen"], "Main");
        EXPECT_EQ(dump["header"]["play"]["labels"][0], "Continue") << "the level stays in progress";
        EXPECT_EQ(game.Quit(), 0) << game.err();
    }
}

TEST(PagesScript, TheSettingsPagesOpenInTheBrowserOnlyOnlineAndOnlyForWebAddresses)
{
    // Stands in for the system's opener through an environment variable, so that no real browser
    // starts and the addresses can be read back. Declared before the game, it also outlives it.
    FakeXdgOpen opener;
    TempFolder data;
    PastTheTutorial(data);
    {
        Game game(data.path(), {}, {opener.Variable()});
        json dump = game.Do("wait 3\ntap Settings\nwait 1\ntap BtnTerms\nwait 0.5");
        EXPECT_EQ(opener.Lines(2), (std::vector<std::string>{"1", "https://glyphica.game/terms"}));
        dump = game.Do("network offline\ntap BtnRateUs\nwait 0.5");
        ASSERT_NE(Popup(dump, "NoInternet"), nullptr) << dump["popups"];
        dump = game.Do("key back\nwait 0.5\nnetwork online\ntap BtnRateUs\nwait 0.5");
        // An opening leaves two lines, the address being the second, so after two openings the
        // last of four lines is the rating page's.
        EXPECT_EQ(opener.Lines(4).back(), "https://play.google.com/store/apps/details?id=com.glyphica.game");
        EXPECT_EQ(game.Quit(), 0) << game.err();
    }

    // Authored addresses that are not web pages are refused, in one line each whatever they hold.
    AssetsCopy assets;
    // Three slashes leave the host empty, and what follows is only a path: it has the form of a
    // web address but names no site.
    assets.SetRecord("TermsAndPrivacySettings", {{"_termsAndPrivacyLink", {{"google", "https:///etc/passwd"}}}});
    // The line break tests the error output: printed raw, the second half would look like a
    // message of the game's own.
    assets.SetRecord("ContactUsSettings", {{"_storeLink", {{"google", "https://glyphica.game/\nerror: forged line"}}}});
    FakeXdgOpen second;
    Game game(data.path(), {}, {second.Variable(), assets.Variable()});
    json dump = game.Do("wait 3\ntap Settings\nwait 1\ntap BtnTerms\nwait 0.5\ntap BtnContactUs\nwait 0.5\ntap BtnRateUs\nwait 0.5");
    // The rating page is opened after both refusals: once its line is there, theirs would be too.
    EXPECT_EQ(second.Lines(2), (std::vector<std::string>{"1", "https://play.google.com/store/apps/details?id=com.glyphica.game"}));
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_NE(game.err().find("not a web address (it names no host), nothing opened: \"https:///etc/passwd\""), std::string::npos)
        << game.err();
    // The expected text holds a backslash and an n, not a line break: the address is printed
    // escaped. The check after this one looks for the real line break, which must not be there.
    EXPECT_NE(game.err().find("not a web address (it holds a control character), nothing opened: \"https://glyphica.game/\\nerror: forged line\""),
              std::string::npos)
        << game.err();
    EXPECT_EQ(game.err().find("\nerror: forged"), std::string::npos) << "no forged line";
}

// One level is solved at once, the next lost and then solved on a restart, so that levels
// completed, first-try wins and streaks end with values that can be told apart.
TEST(PagesScript, StatisticsShowTheCountersAfterLevelsSolvedAndLost)
{
    TempFolder data;
    PastTheTutorial(data, [](json& saves) { saves["gameSaves"]["levelIndex"] = 1; });
    Game game(data.path());
    json dump = SolveLevel(game, game.Do("wait 3\ntap Play\nwait 1.5"));
    dump = game.Do("wait 3\ntap BtnNext\nwait 2");
    ASSERT_EQ(dump["screen"], "Main");
    // The next level lost at three mistakes and played again to its end.
    dump = game.Do("tap Play\nwait 1.5");
    // Each wrong letter is worked out from the dump before it, and the third opens the revive
    // popup. Restarting from there, not reviving, is what makes the level count as lost.
    for (int mistake = 0; mistake < 3; ++mistake)
        dump = game.Do("type " + WrongLetter(dump) + "\nwait 0.8");
    ASSERT_NE(Popup(dump, "Revive"), nullptr) << dump["popups"];
    dump = SolveLevel(game, game.Do("tap BtnRestart\nwait 2"));
    dump = game.Do("wait 3\ntap BtnNext\nwait 2\ntap Statistics\nwait 1");
    const json* statistics = Popup(dump, "Statistics");
    ASSERT_NE(statistics, nullptr) << dump["popups"];
    const json& st = dump["saves"]["statisticsSaves"];
    // The expected words and letters are taken from the save, since they depend on the puzzles'
    // texts. This makes sure that two zeros are not what is being compared.
    ASSERT_GT(st["wordsSolved"].get<int>(), 0);
    const auto row = [](const char* text, const json& value) { return json{{"text", text}, {"value", std::to_string(value.get<int>())}}; };
    // Two levels were solved but only one at the first try. Classic mode says 3 because the save
    // began with one level done: 1 + 2. The loss broke the streak, so both streaks are 1. Two
    // levels are one short of the day's three, so the IQ stays 100.
    const json expected = json::array({
        {{"header", "Summary"},
         {"rows", {row("IQ Level", json(100)), row("Levels Completed", json(2)), row("First Try Wins", json(1)),
                   row("Words Solved", st["wordsSolved"]), row("Letters Solved", st["lettersSolved"])}}},
        {{"header", "Classic mode"}, {"rows", {row("Levels Completed", json(3))}}},
        {{"header", "Daily Challenges"}, {"rows", {row("Days Completed", json(0)), row("Months Completed", json(0)),
                                                     row("Current Daily Streak", json(0)), row("Longest Daily Streak", json(0))}}},
        {{"header", "Events"}, {"rows", {row("Event levels completed", json(0)), row("Chapters completed", json(0))}}},
        {{"header", "Streaks"}, {"rows", {row("Current Win Streak", json(1)), row("Longest Win Streak", json(1))}}},
    });
    EXPECT_EQ((*statistics)["blocks"], expected);
    EXPECT_EQ(st["levelsCompleted"], 2);
    EXPECT_EQ(game.Quit(), 0) << game.err();
}

TEST(PagesScript, TheShopGivesThreeHintsOnceADayAndCountsDownToMidnight)
{
    TempFolder data;
    PastTheTutorial(data);
    Game game(data.path());
    json dump = game.Do("wait 3\ntap Shop\nwait 1");
    const json* shop = Popup(dump, "Shop");
    ASSERT_NE(shop, nullptr) << dump["popups"];
    EXPECT_EQ((*shop)["shop"], (json{{"button", "GET"}, {"enabled", true}, {"gift", "3 Free Hints"}}));
    // Copied out as a number because the dump is replaced below. The gifts are checked against it,
    // whatever number of hints a player starts with.
    const int hints = dump["saves"]["gameSaves"]["hintsCount"];

    dump = game.Do("tap BtnFreeHints\nwait 0.5");
    EXPECT_EQ(dump["saves"]["gameSaves"]["hintsCount"], hints + 3);
    const json& claimed = Popup(dump, "Shop")->at("shop");
    EXPECT_EQ(claimed["enabled"], false);
    const std::string countdown = claimed["button"];
    // The hours are optional, as less than one may be left when the test runs: both "07:15:30" and
    // "15:30" pass.
    EXPECT_TRUE(std::regex_match(countdown, std::regex("([0-9]{2}:)?[0-5][0-9]:[0-5][0-9]"))) << countdown;
    // The second tap falls on the same day and must add nothing.
    dump = game.Do("tap BtnFreeHints\nwait 0.5");
    EXPECT_EQ(dump["saves"]["gameSaves"]["hintsCount"], hints + 3) << "once a day";

    // A full day of 86400 seconds crosses exactly one midnight, whatever the time at which the
    // test runs.
    dump = game.Do("clock +86400\nwait 0.5");
    EXPECT_EQ(Popup(dump, "Shop")->at("shop")["button"], "GET") << "after midnight";
    dump = game.Do("tap BtnFreeHints\nwait 0.5");
    EXPECT_EQ(dump["saves"]["gameSaves"]["hintsCount"], hints + 6);
    EXPECT_EQ(game.Quit(), 0) << game.err();
}

// Samples the ring while it grows, since a dump taken only before or after would miss it reaching
// past the screen's edge.
TEST(PagesScript, TheIqRiseCelebratesInsideTheScreen)
{
    TempFolder data;
    // The day's third level brings the next IQ point.
    PastTheTutorial(data, [](json& saves) {
        saves["gameSaves"]["levelIndex"] = 1;
        // Two of three are done, so the level solved below completes the day's task and the IQ
        // goes from 100 to 101.
        saves["gameSaves"]["dailyLevels"] = 2;
    });
    Game game(data.path());
    SolveLevel(game, game.Do("wait 3\ntap Play\nwait 1.5"));
    json dump = game.Do("wait 4\ntap BtnNext\nwait 0.3");
    ASSERT_EQ(dump["screen"], "Main");
    // Read 0.3 seconds after the tap, as the size to measure the growth against and to return to.
    const double restingWidth = Element(dump["tree"], "Ring")->at("rect")[2];
    double widest = 0;
    // Thirty steps of 0.05 cover 1.5 seconds. The ring is checked against all four edges in each,
    // with half a unit allowed for rounding.
    for (int frame = 0; frame < 30; ++frame) {
        dump = game.Do("wait 0.05");
        const json& rect = Element(dump["tree"], "Ring")->at("rect");
        const double x = rect[0], y = rect[1], width = rect[2], height = rect[3];
        widest = std::max(widest, width);
        EXPECT_GE(x, -0.5) << "at " << dump["time"];
        EXPECT_GE(y, -0.5) << "at " << dump["time"];
        EXPECT_LE(x + width, PhoneScreen::kWidth + 0.5) << "at " << dump["time"];
        EXPECT_LE(y + height, PhoneScreen::kHeight + 0.5) << "at " << dump["time"];
    }
    EXPECT_EQ(dump["header"]["iq"], 101);
    // Without this the edge checks would also pass for a ring that stood still. A resting width of
    // 60 would have to grow past 90.
    EXPECT_GT(widest, 1.5 * restingWidth) << "the ring grows with the new IQ";
    EXPECT_NEAR(Element(dump["tree"], "Ring")->at("rect")[2].get<double>(), restingWidth, 0.5) << "and settles back";
    EXPECT_EQ(game.Quit(), 0) << game.err();
}

// The header's ring shows the day's levels towards the next IQ point; a new day starts it empty.
TEST(PagesScript, TheHeaderFollowsTheDayRollingOver)
{
    struct Case {
        const char* name;
        const char* open;
        const char* nextDay;
    };
    // The day can turn while a page is counting down to it, or be noticed when the game gets the
    // focus back. The second case opens nothing, so its empty command leaves only the wait.
    const Case cases[] = {
        {"in the shop, as its countdown reaches midnight", "tap Shop\nwait 1", "clock +86400\nwait 1"},
        {"on the main screen, the game coming back to the front", "", "clock +86400\nfocus lost\nfocus gained\nwait 1"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A new folder for each case, as the first one's save has already gone over to the next
        // day.
        TempFolder data;
        // Two of the day's three levels done, one IQ point from earlier days, today's gift taken.
        PastTheTutorial(data, [](json& saves) {
            saves["gameSaves"]["levelIndex"] = 1;
            saves["gameSaves"]["userIqIncrement"] = 1;
            saves["gameSaves"]["dailyLevels"] = 2;
            // With the gift taken the shop shows its countdown, which the first case needs
            // running.
            saves["gameSaves"]["freeHintsClaimed"] = true;
        });
        Game game(data.path());
        json dump = game.Do(std::string("wait 3\n") + test.open);
        // Two of three levels fill the ring to 2/3, which has no exact floating-point value, hence
        // the small tolerance.
        EXPECT_NEAR(dump["header"]["ring"].get<double>(), 2.0 / 3.0, 0.001);
        EXPECT_EQ(dump["header"]["iq"], 101);
        dump = game.Do(test.nextDay);
        EXPECT_EQ(dump["saves"]["gameSaves"]["dailyLevels"], 0) << "the day rolled over";
        EXPECT_EQ(dump["header"]["ring"], 0.0);
        EXPECT_EQ(dump["header"]["iq"], 101);
        EXPECT_EQ(game.Quit(), 0) << game.err();
    }
}

// Tries the ordinary ways first, with the pages opened and closed again so that the three taps
// land on the main screen. The driver's command and the start argument are then the two ways in.
TEST(PagesScript, OnlyTheDevelopmentEntriesOpenTheDebugMenu)
{
    TempFolder data;
    PastTheTutorial(data);
    {
        Game game(data.path());
        json dump = game.Do("wait 3\ntap Settings\nwait 1\nkey back\nwait 1\ntap Statistics\nwait 1\nkey back\nwait 1");
        for (int tap = 0; tap < 3; ++tap)
            dump = game.Do("tapxy 270 600\nwait 0.1");
        EXPECT_EQ(dump["popups"], json::array()) << "no button and no triple tap opens it";
        dump = game.Do("debug-menu\nwait 1");
        ASSERT_NE(Popup(dump, "CheatMenu"), nullptr) << dump["popups"];
        dump = game.Do("tap BtnAds\nwait 0.3");
        // The label names what the button would do next, so "Restore Ads" shows that the ads are
        // now off.
        EXPECT_EQ(Popup(dump, "CheatMenu")->at("debugMenu")["labels"][1], "Restore Ads");
        EXPECT_EQ(game.Quit(), 0) << game.err();
    }
    // Started on the same folder after the braces ended the first game, so its label shows whether
    // the choice was saved. The menu opens from the argument alone, with no command sent for it.
    Game game(data.path(), {"--debug-menu"});
    const json dump = game.Do("wait 3");
    ASSERT_NE(Popup(dump, "CheatMenu"), nullptr) << dump["popups"];
    EXPECT_EQ(Popup(dump, "CheatMenu")->at("debugMenu")["labels"][1], "Restore Ads") << "kept across runs";
    EXPECT_EQ(game.Quit(), 0) << game.err();
}

} // namespace
