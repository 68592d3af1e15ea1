// The game's adverts through the binary, as a player meets them: videos for a
// hint, a revive and a life, an interstitial between levels, and the alerts
// when no video can come. The tutorial is set in the stored save as finishing
// its lessons leaves it (state 14), or as the case says.
#include "support/AssetsCopy.h"
#include "support/DrivenGame.h"
#include "support/LocalHttpServer.h"
#include "support/TempFolder.h"
#include "support/TestCertificate.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using namespace DrivenGame;

// The loading waits out the remote values (10 s); the ad network then fills each format in a second.
constexpr const char* kNetworkFilled = "wait 12";
// A rewarded video is 10 s long.
constexpr const char* kWatchToTheEnd = "wait 10.5\ntap HouseAdClose\nwait 0.5";

// A player who has been through the lessons, stored as the game left it.
void StoredPlayer(const TempFolder& data, const json& gameSaves)
{
    {
        // The game runs once and quits so that a stored save exists to be edited. The inner block
        // ends the game object before the edit, so the file is not changed under a running game.
        Game game(data.path());
        game.Do("wait 2");
        game.Quit();
    }
    EditStoredSave(data, [&](json& saves) {
        // The finished state goes in first and the case's values are merged over it. A case that
        // names tutorialState itself, such as 10, replaces the 14, while keys nobody names keep
        // what the game stored.
        saves["gameSaves"]["tutorialState"] = 14;
        saves["gameSaves"].update(gameSaves);
    });
}

// The advert on screen, null while there is none. This is a reference into the dump, not a copy,
// so it has to be asked for again after the dump is replaced by the next Do.
const json& OnScreen(const json& dump) { return dump["ads"]["policy"]["onScreen"]; }

// Two videos are asked for in one level: the first is closed early and brings nothing, the second
// runs past its end and brings one hint. Sound, level clock and hint count are compared before,
// under and after them.
TEST(AdsPolicyScript, AHintByVideoComesOnlyWhenTheVideoWasWatchedToTheEnd)
{
    TempFolder data;
    // With no hints left the hint button asks for a video instead of opening the hint tool.
    StoredPlayer(data, {{"levelIndex", 5}, {"hintsCount", 0}});
    Game game(data.path());
    json dump = game.Do(std::string(kNetworkFilled) + "\ntap Play\nwait 1");
    ASSERT_EQ(dump["screen"], "Game");
    ASSERT_EQ(dump["gameScreen"]["hints"], 0);
    EXPECT_EQ(dump["device"]["musicMuted"], false);

    // The wait leaves the video 3 s into its 10, so the close further down counts as an early one.
    dump = game.Do("tap BtnUseHint\nwait 3");
    ASSERT_FALSE(OnScreen(dump).is_null());
    EXPECT_EQ(OnScreen(dump)["type"], "Rewarded");
    EXPECT_EQ(OnScreen(dump)["placement"], "FreeHint");
    EXPECT_EQ(OnScreen(dump)["advertUp"], true);
    for (const char* muted : {"musicMuted", "soundMuted", "hapticMuted"})
        EXPECT_EQ(dump["device"][muted], true) << muted;
    // Read while the video is up, as the base for the check after the close. The script then lets
    // only 0.5 s pass, so a clock that resumes at the close has to show this value plus 0.5.
    const double clock = dump["gameScreen"]["time"];
    dump = game.Do("tap HouseAdClose\nwait 0.5");
    EXPECT_TRUE(OnScreen(dump).is_null());
    EXPECT_EQ(dump["gameScreen"]["hints"], 0) << "closed early: no hint";
    EXPECT_EQ(dump["gameScreen"]["hintOverlay"], false);
    EXPECT_EQ(dump["popups"], json::array());
    EXPECT_EQ(dump["device"]["musicMuted"], false);
    EXPECT_NEAR(dump["gameScreen"]["time"].get<double>(), clock + 0.5, 0.05) << "the clock stood still under the video only";

    // The next video loads in a second.
    dump = game.Do("wait 1.5\ntap BtnUseHint\nwait 3");
    ASSERT_FALSE(OnScreen(dump).is_null());
    // A second reading 3 s later in the same video has to be exactly equal, with no tolerance,
    // because a stopped clock adds nothing at all.
    const double during = dump["gameScreen"]["time"];
    dump = game.Do("wait 3");
    EXPECT_EQ(dump["gameScreen"]["time"], during) << "the level clock stands still while the video plays";
    EXPECT_EQ(dump["gameScreen"]["hints"], 0) << "nothing before the advert has gone";
    // The video has already played 6 s here (3 before the first dump, 3 after it). Another 10.5 s
    // make 16.5, well past its 10, before the close is tapped.
    dump = game.Do(kWatchToTheEnd);
    EXPECT_TRUE(OnScreen(dump).is_null());
    EXPECT_EQ(dump["gameScreen"]["hints"], 1);
    EXPECT_EQ(dump["gameScreen"]["hintOverlay"], true) << "the hint is there to be used";
    EXPECT_EQ(dump["device"]["musicMuted"], false);
    EXPECT_GT(dump["gameScreen"]["time"].get<double>(), during);
    // The results are gathered in the order they were reported, so the comparison fails on a
    // missing or repeated report as well as on a wrong one. Other events in the same list are
    // passed over by name and placement.
    std::vector<std::string> watches;
    for (const json& event : dump["analytics"]["backends"]["bytebrew"]["last"])
        if (event["name"] == "video_ads_watch" && event["parameters"]["placement"] == "FreeHint")
            watches.push_back(event["parameters"]["result"]);
    EXPECT_EQ(watches, (std::vector<std::string>{"canceled", "watched"}));
    EXPECT_EQ(game.Quit(), 0) << game.err();
}

// Two runs share one data folder: the first revives a lost level for a video, the second starts
// with no lives and gets one back the same way.
TEST(AdsPolicyScript, ASecondReviveAndALifeComeForAVideo)
{
    TempFolder data;
    // With the free revive marked as used, the revive offer carries the video icon and its button
    // leads to a video.
    StoredPlayer(data, {{"levelIndex", 5}, {"freeReviveUsed", true}});
    {
        Game game(data.path());
        json dump = game.Do(std::string(kNetworkFilled) + "\ntap Play\nwait 1");
        ASSERT_EQ(dump["screen"], "Game");
        // The lesson is tapped away only when the dump shows one, so the mistakes below are typed
        // on an open board whether or not the stored state brought it up.
        if (!dump["tutorial"]["overlay"].is_null())
            dump = game.Do("tap LessonMistakes\nwait 0.5");
        // The wrong letter is worked out from the newest dump each time round. The third mistake
        // brings up the revive offer.
        for (int mistake = 0; mistake < 3; ++mistake)
            dump = game.Do("type " + WrongLetter(dump) + "\nwait 0.5");
        ASSERT_EQ(PopupTypes(dump), std::vector<std::string>{"Revive"});
        EXPECT_EQ(dump["popups"][0]["videoIcon"], true);

        dump = game.Do("tap BtnRevive\nwait 1");
        ASSERT_FALSE(OnScreen(dump).is_null());
        EXPECT_EQ(OnScreen(dump)["placement"], "revive_level");
        dump = game.Do(kWatchToTheEnd);
        EXPECT_EQ(dump["popups"], json::array()) << "revived";
        // The revive takes back one of the three mistakes, so 2 remain shown, and it costs no
        // life: the save still holds 5.
        EXPECT_EQ(dump["gameScreen"]["mistakesShown"], 2);
        EXPECT_EQ(dump["saves"]["gameSaves"]["livesCount"], 5);
        EXPECT_EQ(game.Quit(), 0) << game.err();
    }

    // The first game has ended with its block by now, so this edit works on the save it left
    // behind. The count of zero makes Play open the offer of lives instead of the level.
    EditStoredSave(data, [](json& saves) {
        saves["gameSaves"]["livesCount"] = 0;
        saves["gameSaves"]["liveAddTimestamp"] = static_cast<std::int64_t>(std::time(nullptr));
    });
    Game game(data.path());
    json dump = game.Do(std::string(kNetworkFilled) + "\ntap Play\nwait 1");
    ASSERT_EQ(PopupTypes(dump), std::vector<std::string>{"MoreLives"});
    dump = game.Do("tap BtnGet\nwait 1");
    ASSERT_FALSE(OnScreen(dump).is_null());
    EXPECT_EQ(OnScreen(dump)["placement"], "get_lives");
    dump = game.Do(kWatchToTheEnd);
    EXPECT_EQ(dump["popups"], json::array());
    // The header holds the count as text and the save holds it as a number; checking both shows
    // that the new life reached the display and the stored state.
    EXPECT_EQ(dump["header"]["lives"], "1");
    EXPECT_EQ(dump["saves"]["gameSaves"]["livesCount"], 1);
    EXPECT_EQ(game.Quit(), 0) << game.err();
}

// Both cooldowns of an interstitial (the game's and the ad network's, 60 s each)
// have run out by then; the level is played until there.
TEST(AdsPolicyScript, AnInterstitialComesAfterALevelOnceTheLessonsAndTheLevelAllowIt)
{
    // The level index counts from zero: 5 is level 6 and 1 is level 2. The last field says whether
    // leaving the finished level should bring an advert.
    struct Case {
        const char* name;
        int tutorialState;
        int levelIndex;
        bool shown;
    };
    const Case cases[] = {
        {"lessons done, level 6", 14, 5, true},
        // The lesson is read before the level can be played; the level ends past it.
        {"the mistakes lesson read at the level's start", 10, 5, true},
        {"after level 2: level 3 is next, below the first level of interstitials", 14, 1, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A folder and a game of its own for each case, so no save or cooldown carries over from
        // the case before.
        TempFolder data;
        StoredPlayer(data, {{"levelIndex", test.levelIndex}, {"tutorialState", test.tutorialState}});
        Game game(data.path());
        json dump = game.Do(std::string(kNetworkFilled) + "\ntap Play\nwait 1");
        ASSERT_EQ(dump["screen"], "Game");
        if (!dump["tutorial"]["overlay"].is_null())
            dump = game.Do("tap LessonMistakes\nwait 0.5");
        EXPECT_TRUE(OnScreen(dump).is_null()) << "the network's cooldown has not run out at the level's start";
        // Idle in the level beyond every timer: still no advert.
        dump = game.Do("wait 65");
        EXPECT_TRUE(OnScreen(dump).is_null()) << "never during a level";
        // The board is solved letter by letter, each one taken from the latest dump, until no cell
        // is active (-1). The limit of 200 ends the loop if that never comes, and the check for
        // the completed popup then fails.
        for (int typed = 0; typed < 200 && dump["board"]["activeCell"] != -1; ++typed)
            dump = game.Do("type " + RightLetter(dump));
        dump = game.Do("wait 3");
        ASSERT_EQ(PopupTypes(dump), std::vector<std::string>{"LevelCompleted"});
        EXPECT_TRUE(OnScreen(dump).is_null());

        dump = game.Do("tap BtnNext\nwait 0.5");
        if (!test.shown) {
            EXPECT_TRUE(OnScreen(dump).is_null());
            EXPECT_EQ(dump["screen"], "Main");
            // The steps below close an advert and check what follows it, so a case without one
            // ends here.
            continue;
        }
        // The advert has been up for 0.5 s here, too short for its close button; the later wait of
        // 3 s brings it to 3.5 s, when the button is offered.
        ASSERT_FALSE(OnScreen(dump).is_null());
        EXPECT_EQ(OnScreen(dump)["type"], "Interstitial");
        EXPECT_EQ(OnScreen(dump)["placement"], "after_result_screen");
        EXPECT_EQ(dump["houseAds"]["fullscreen"]["closeOffered"], false) << "its close button comes late";
        EXPECT_EQ(dump["device"]["musicMuted"], true);
        EXPECT_EQ(dump["screen"], "Game") << "the switch waits for the advert";
        dump = game.Do("wait 3");
        EXPECT_EQ(dump["houseAds"]["fullscreen"]["closeOffered"], true);
        dump = game.Do("tap HouseAdClose\nwait 1");
        EXPECT_TRUE(OnScreen(dump).is_null());
        // The switch held back by the advert goes through once it is closed, which is why the main
        // screen is looked for only now.
        EXPECT_EQ(dump["screen"], "Main");
        EXPECT_EQ(dump["device"]["musicMuted"], false);
        dump = game.Do("wait 2");
        EXPECT_EQ(dump["ads"]["policy"]["banner"]["shown"], true);
        EXPECT_EQ(dump["frames"]["dueNow"], json::array()) << "the banner and the policy's clocks keep no frames coming";
        EXPECT_EQ(dump["frames"]["missed"], 0);

        // The next switch comes before the game's cooldown has run out.
        dump = game.Do("tap Play\nwait 1");
        EXPECT_EQ(dump["screen"], "Game");
        EXPECT_TRUE(OnScreen(dump).is_null()) << "not again before its cooldown";
        // Since the close 1 + 2 + 1 s have passed, which leaves 56 of the 60. A cooldown counted
        // from when the advert appeared, 3.5 s before its close, would be down to 52.5, so the
        // limit of 55 also shows that it starts at the close.
        EXPECT_GT(dump["ads"]["policy"]["interstitialCooldownLeft"].get<double>(), 55.0);
        EXPECT_EQ(game.Quit(), 0) << game.err();
    }
}

// Both cases tap for a hint with none in stock and no video to play. They differ in the cause, and
// the popup and its message have to name the right one.
TEST(AdsPolicyScript, WithoutAVideoToShowThePlayerIsToldWhy)
{
    struct Case {
        const char* name;
        double fillRate;
        const char* before;
        const char* popup;
        const char* message;
    };
    // The offline case keeps a fill rate of 1.0, so the missing network is the only thing that can
    // hold the video back.
    const Case cases[] = {
        {"nothing fills", 0.0, "", "AlertMessage", "Not available at this time, please try again later"},
        {"offline", 1.0, "network offline\n", "NoInternet", "No internet connection, please try again later"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        AssetsCopy assets;
        // The packaged record is read and one field of it changed, so the other settings stay as
        // the game ships them.
        std::ifstream packaged(std::filesystem::path(GLYPHICA_ASSETS_DIR) / "Settings" / "HouseAdSettings.json");
        json houseAds = json::parse(packaged);
        houseAds["fillRate"] = test.fillRate;
        assets.SetRecord("HouseAdSettings", houseAds);
        TempFolder data;
        StoredPlayer(data, {{"levelIndex", 5}, {"hintsCount", 0}});
        Game game(data.path(), {}, {assets.Variable()});
        // The text of the case goes in front of the loading wait, so the network is already off
        // when the ad network would load its first adverts.
        json dump = game.Do(std::string(test.before) + kNetworkFilled + "\ntap Play\nwait 1\ntap BtnUseHint\nwait 0.5");
        EXPECT_TRUE(OnScreen(dump).is_null());
        ASSERT_EQ(PopupTypes(dump), std::vector<std::string>{test.popup});
        EXPECT_EQ(dump["popups"][0]["message"], test.message);
        EXPECT_EQ(dump["gameScreen"]["hints"], 0);
        EXPECT_EQ(game.Quit(), 0) << game.err();
    }
}


// A popup opens the video here, so the banner has to return after both the video and the popup's
// part in it. The three cases reach a video from the main screen, from the offer of lives and from
// within a level.
TEST(AdsPolicyScript, TheBannerComesBackWhenAVideoWatchedFromAPopupEnds)
{
    // The mistakes have a flag of their own because the wrong letter depends on the board in the
    // live dump and cannot be written into a fixed script.
    struct Case {
        const char* name;
        json gameSaves;
        bool threeMistakes;
        const char* toTheVideo;
    };
    const Case cases[] = {
        {"the profile's avatar", {{"levelIndex", 5}}, false, "tap BtnInfo\nwait 1\ntap avatar_hare\nwait 1"},
        {"a life", {{"levelIndex", 5}, {"livesCount", 0}, {"liveAddTimestamp", static_cast<std::int64_t>(std::time(nullptr))}}, false,
         "tap Play\nwait 1\ntap BtnGet\nwait 1"},
        {"a revive", {{"levelIndex", 5}, {"freeReviveUsed", true}}, true, "tap BtnRevive\nwait 1"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TempFolder data;
        StoredPlayer(data, test.gameSaves);
        Game game(data.path());
        json dump = game.Do(kNetworkFilled);
        if (test.threeMistakes) {
            dump = game.Do("tap Play\nwait 1.5");
            for (int mistake = 0; mistake < 3; ++mistake)
                dump = game.Do("type " + WrongLetter(dump) + "\nwait 0.5");
        }
        // An assertion, because a banner that was not up beforehand could not show that it comes
        // back.
        ASSERT_EQ(dump["ads"]["policy"]["banner"]["shown"], true) << "the banner is up before the video";
        dump = game.Do(test.toTheVideo);
        ASSERT_EQ(OnScreen(dump)["type"], "Rewarded");
        EXPECT_EQ(dump["ads"]["policy"]["banner"]["shown"], false) << "not over the video";
        dump = game.Do(kWatchToTheEnd);
        EXPECT_TRUE(OnScreen(dump).is_null());
        // The banner is checked on both sides: the policy says it is shown and where, and the
        // house ad network says it is really up.
        EXPECT_EQ(dump["ads"]["policy"]["banner"]["shown"], true);
        EXPECT_EQ(dump["ads"]["policy"]["banner"]["placeholder"], "Bottom");
        EXPECT_EQ(dump["houseAds"]["bannerShown"], true);
        EXPECT_EQ(game.Quit(), 0) << game.err();
    }
}

// The banner's house advert takes the player to what it promotes, and its click is reported.
TEST(AdsPolicyScript, TheBannersCardTakesThePlayerToWhatItPromotes)
{
    struct Case {
        const char* card;
        const char* before;
        const char* check;
    };
    const Case cases[] = {
        {"house_hints", "tap Play\nwait 1.5", "the hint tool opens"},
        {"house_avatars", "", "the profile opens"},
        {"house_daily_iq", "", "the next level starts"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.card);
        AssetsCopy assets;
        std::ifstream packaged(std::filesystem::path(GLYPHICA_ASSETS_DIR) / "Settings" / "HouseAdSettings.json");
        json houseAds = json::parse(packaged);
        // With the list cut down to the one card under test, the banner has no other card to show
        // and the tap has one possible outcome.
        json cards = json::array();
        for (const json& card : houseAds["cards"])
            if (card["id"] == test.card)
                cards.push_back(card);
        // Stops the case if the packaged settings have no card of this id, or more than one.
        ASSERT_EQ(cards.size(), 1u);
        houseAds["cards"] = cards;
        assets.SetRecord("HouseAdSettings", houseAds);
        TempFolder data;
        // Hints in stock let the hint card open the tool directly; with none, the hint button asks
        // for a video.
        StoredPlayer(data, {{"levelIndex", 5}, {"hintsCount", 3}});
        Game game(data.path(), {}, {assets.Variable()});
        json dump = game.Do(std::string(kNetworkFilled) + "\n" + test.before);
        ASSERT_EQ(dump["houseAds"]["bannerShown"], true);
        // Kept for the avatar card, which opens its popup over the current screen and must not
        // switch to another.
        const std::string screen = dump["screen"];

        dump = game.Do("tap Creative\nwait 1");
        if (std::string(test.card) == "house_hints") {
            EXPECT_EQ(dump["screen"], "Game");
            EXPECT_EQ(dump["gameScreen"]["hintOverlay"], true) << test.check;
        } else if (std::string(test.card) == "house_avatars") {
            EXPECT_EQ(dump["screen"], screen);
            EXPECT_EQ(PopupTypes(dump), std::vector<std::string>{"UserProfile"}) << test.check;
        } else {
            EXPECT_EQ(dump["screen"], "Game") << test.check;
            EXPECT_EQ(dump["gameScreen"]["level"], 6);
        }
        // The clicks are counted, not just looked for, so one tap reported twice fails as well as
        // one not reported. The card's id comes back as the network placement.
        int clicks = 0;
        for (const json& event : dump["analytics"]["backends"]["inhouse"]["last"])
            clicks += event["name"] == "ad_impression_click_max" && event["parameters"]["network_placement"] == test.card ? 1 : 0;
        EXPECT_EQ(clicks, 1) << dump["analytics"]["backends"]["inhouse"]["last"];
        EXPECT_EQ(game.Quit(), 0) << game.err();
    }
}

// A remote value moves the banner to the top after the first screen is up; the room the
// screens keep for it moves along, so it covers neither the header nor a level's top bar.
TEST(AdsPolicyScript, TheScreensKeepTheBannersRoomWhereTheRemoteValuesPutIt)
{
    // The certificate and the server are declared before the game, so they are destroyed after it
    // and the game has a server to talk to for its whole run.
    const TestCertificate certificate;
    LocalHttpServer server(certificate.certificateFile(), certificate.keyFile());
    // The handler is in place before the server starts. It answers with a single entry, so the
    // banner's position is the only remote value given.
    server.server().Post("/fetch", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"state": "UPDATE", "entries": {"banner_position": "Top"}})", "application/json");
    });
    server.Start();
    AssetsCopy assets;
    assets.SetRecord("RemoteConfigServerSettings", {{"_fetchAddress", server.Url("/fetch")}, {"_appId", "1:glyphica:e2e"},
                                                    {"_caFile", certificate.certificateFile()}, {"_requestTimeoutSeconds", 20}});
    // Simulated time moves only with the script: a long wait keeps the driver's quick frames from outrunning the fetch.
    assets.SetRecord("FirebaseConfig", {{"m_waitRemotesTimeout", 600}});
    TempFolder data;
    StoredPlayer(data, {{"levelIndex", 5}});
    Game game(data.path(), {}, {assets.Variable()});
    json dump = game.Do("wait 3");
    ASSERT_EQ(dump["screen"], "Main");
    // The fetch takes real time, so the limit is on the real clock. Each pass moves the simulated
    // time by 0.1 s, and the 600 s the loading would wait last 6000 passes. If the limit runs out
    // first, the check of the value below fails.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!dump["loading"]["completed"].get<bool>() && std::chrono::steady_clock::now() < deadline)
        dump = game.Do("wait 0.1");
    ASSERT_EQ(dump["remoteConfig"]["values"]["banner_position"], "Top");
    // The network starts and fills its banner.
    dump = game.Do("wait 3");
    ASSERT_EQ(dump["houseAds"]["bannerShown"], true);
    EXPECT_EQ(dump["ads"]["policy"]["banner"]["placeholder"], "Top");

    // A missing element is recorded as a failure and the helper returns, so the test goes on to
    // the next element instead of reading a null pointer.
    const auto below = [](const json& dump, const char* what) {
        const json* banner = Element(dump["tree"], "Creative");
        const json* element = Element(dump["tree"], what);
        if (!banner || !element) {
            ADD_FAILURE() << "no banner or no " << what;
            return;
        }
        // In a rect, index 1 is the top edge and index 3 the height, so their sum is the bottom
        // edge. For a banner from 0 to 50, an element may start at 49.5 or lower; the half unit
        // allows for rounding.
        const double bannerBottom = banner->at("rect")[1].get<double>() + banner->at("rect")[3].get<double>();
        EXPECT_LT(banner->at("rect")[1].get<double>(), 1.0) << "the banner is at the top";
        EXPECT_GE(element->at("rect")[1].get<double>(), bannerBottom - 0.5) << what << " is below the banner";
    };
    below(dump, "UserProgress");
    dump = game.Do("tap Play\nwait 1.5");
    ASSERT_EQ(dump["screen"], "Game");
    // Checked again in the level, since the room has to be kept on a screen opened after the move
    // as well as on the one that was already up.
    ASSERT_EQ(dump["houseAds"]["bannerShown"], true);
    for (const char* button : {"BtnBack", "BtnSettings"})
        below(dump, button);
    EXPECT_EQ(game.Quit(), 0) << game.err();
}

} // namespace
