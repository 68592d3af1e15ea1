// The game through the binary, as a player plays it: a new player lands in the
// first level, solves it and comes to the main screen; later levels cost lives
// at three mistakes, lives come back with time, and a level left half done
// comes back as it was (at the mistake limit, with its revive); a solved level
// is completed whatever is pressed during its end, and the popups say and
// draw what is so; lives and days go by the script's clock alone.
#include "support/DrivenGame.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>
#include <string>
#include <thread>

namespace {

using nlohmann::json;
using namespace DrivenGame;

// Three launches share one save folder, and each starts from what the one before it stored. The
// blocks end each game before the next opens the folder, so their order cannot be changed.
TEST(GameFlowScript, FromTheFirstLevelToLivesThatComeBack)
{
    TempFolder data;
    {
        Game game(data.path());
        json dump = game.Do("wait 3");
        ASSERT_EQ(dump["scene"], "Main");
        ASSERT_EQ(dump["screen"], "Game") << "a new player lands in the first level";
        EXPECT_EQ(dump["gameScreen"]["level"], 1);
        EXPECT_EQ(dump["popups"], json::array());

        PlayGuidedFirstLevel(game);
        dump = game.Do("wait 3");
        ASSERT_EQ(PopupTypes(dump), std::vector<std::string>{"LevelCompleted"});
        EXPECT_EQ(dump["popups"][0]["header"], "Level 1");
        // The first popup draws at order 11 and one opened over it at 12, as the alert further
        // down does.
        EXPECT_EQ(dump["popups"][0]["sortingOrder"], 11);
        EXPECT_EQ(dump["popups"][0]["quote"], Level(dump["gameScreen"]["levelName"])["quote"]);
        EXPECT_EQ(dump["popups"][0]["quoteMark"], std::string("\u201C")) << "the quotation opens with an opening mark";

        dump = game.Do("tap BtnNext\nwait 1");
        ASSERT_EQ(dump["screen"], "Main");
        EXPECT_EQ(dump["header"]["play"]["labels"], json::array({"Start", "Level 2"}));
        // The stored index counts from 0 while the labels count from 1: index 1 is "Level 2".
        EXPECT_EQ(dump["saves"]["gameSaves"]["levelIndex"], 1);
        EXPECT_EQ(game.Quit(), 0) << game.err();
    }

    // The first level's guided steps end there, at the play button.
    {
        Game game(data.path());
        json dump = game.Do("wait 3");
        ASSERT_EQ(dump["screen"], "Main");
        EXPECT_EQ(dump["header"]["lives"], "5");
        EXPECT_EQ(dump["header"]["timer"], "FULL");

        dump = game.Do("tap Play\nwait 1");
        ASSERT_EQ(dump["screen"], "Game");
        EXPECT_EQ(dump["gameScreen"]["level"], 2);
        EXPECT_EQ(dump["saves"]["gameSaves"]["tutorialState"], 10) << "the play button's step is done";
        dump = game.Do("tap LessonMistakes\nwait 0.5");
        ASSERT_EQ(dump["tutorial"]["overlay"], json(nullptr)) << "the mistakes lesson is read";

        // Every wrong letter is picked from the newest dump, so it is chosen against the board as
        // the last key left it. Two mistakes open nothing; the third brings the popup.
        dump = game.Do("type " + WrongLetter(dump));
        dump = game.Do("type " + WrongLetter(dump));
        EXPECT_EQ(dump["gameScreen"]["mistakesShown"], 2);
        EXPECT_EQ(dump["popups"], json::array());
        dump = game.Do("type " + WrongLetter(dump) + "\nwait 0.5");
        ASSERT_EQ(PopupTypes(dump), std::vector<std::string>{"Revive"});
        EXPECT_EQ(dump["popups"][0]["videoIcon"], false) << "the first revive is free";

        dump = game.Do("tap BtnRevive\nwait 0.5");
        EXPECT_EQ(dump["popups"], json::array());
        // A revive takes back one mistake, from 3 to 2, and does not clear them. One more wrong
        // letter is therefore enough to reach the limit again below.
        EXPECT_EQ(dump["gameScreen"]["mistakesShown"], 2);
        EXPECT_EQ(dump["saves"]["gameSaves"]["freeReviveUsed"], true);

        dump = game.Do("type " + WrongLetter(dump) + "\nwait 0.5");
        ASSERT_EQ(PopupTypes(dump), std::vector<std::string>{"Revive"});
        EXPECT_EQ(dump["popups"][0]["videoIcon"], true) << "from now on a revive asks for a video";
        dump = game.Do("tap BtnRevive\nwait 0.5");
        // The list is in opening order, with the newest popup last: the alert lies over the revive
        // popup, which stays open.
        ASSERT_EQ(PopupTypes(dump), (std::vector<std::string>{"Revive", "AlertMessage"}));
        EXPECT_EQ(dump["popups"][1]["sortingOrder"], 12);
        EXPECT_EQ(dump["popups"][1]["message"], "Not available at this time, please try again later")
            << "the ad network has not started yet, so no video is loaded";

        // This closes the alert alone. The revive popup has to be back on top before its home
        // button can be tapped.
        dump = game.Do("tap BtnClose\nwait 0.5");
        ASSERT_EQ(PopupTypes(dump), std::vector<std::string>{"Revive"});
        dump = game.Do("tap BtnHome\nwait 1");
        ASSERT_EQ(dump["screen"], "Main");
        EXPECT_EQ(dump["header"]["lives"], "4") << "going home gives the level up for a life";
        // A life takes 30 minutes to come back, and the wait after the tap has used one second of
        // them.
        EXPECT_EQ(dump["header"]["timer"], "29:59") << "a second of the script's time after the loss";
        EXPECT_EQ(dump["saves"]["gameplaySaves"]["levelName"], "");
        EXPECT_EQ(game.Quit(), 0) << game.err();
    }

    // No lives left, the last one lost just now.
    EditStoredSave(data, [](json& saves) {
        saves["gameSaves"]["livesCount"] = 0;
        // This launch is given no start time, so the loss is stamped with the real clock. The full
        // half hour is then still ahead, and no life can come back before Play is tapped.
        saves["gameSaves"]["liveAddTimestamp"] = static_cast<std::int64_t>(std::time(nullptr));
    });
    {
        Game game(data.path());
        json dump = game.Do("wait 3\ntap Play\nwait 1");
        ASSERT_EQ(dump["screen"], "Main") << "no lives, no level";
        ASSERT_EQ(PopupTypes(dump), std::vector<std::string>{"MoreLives"});
        EXPECT_EQ(dump["header"]["lives"], "0");

        // 1800 seconds are the 30 minutes of one life, so the count goes from 0 to exactly 1.
        dump = game.Do("tap BtnClose\nwait 0.5\nclock +1800\nwait 0.5");
        EXPECT_EQ(dump["popups"], json::array());
        EXPECT_EQ(dump["header"]["lives"], "1");
        EXPECT_EQ(dump["saves"]["gameSaves"]["livesCount"], 1);

        // Back on the main screen with nothing open leaves the game.
        EXPECT_FALSE(game.Ends("key back\nwait 1\ndump\n").has_value());
        // The back key has already ended the game; Quit is still called, and 0 is expected as
        // after an ordinary quit.
        EXPECT_EQ(game.Quit(), 0) << game.err();
    }
}

// Leaves a level with two right letters and one mistake, then compares the second launch with what
// the first one had saved and shown.
TEST(GameFlowScript, ALevelLeftHalfDoneComesBackWithItsCellsMistakesAndTime)
{
    TempFolder data;
    PastTheTutorial(data, [](json& saves) { saves["gameSaves"]["levelIndex"] = 2; });
    json left;
    // Counts the cells solved on the board itself, so that the test checks what is drawn up from
    // the record as well as the record.
    auto solvedOnBoard = [](const json& dump) {
        int solved = 0;
        for (const auto& cell : dump["board"]["cells"])
            solved += cell["solved"].get<bool>() ? 1 : 0;
        return solved;
    };
    // Declared outside the blocks, like `left`, because the values of the first game are compared
    // in the second.
    int leftSolved = 0;
    {
        Game game(data.path());
        json dump = game.Do("wait 3\ntap Play\nwait 1");
        ASSERT_EQ(dump["screen"], "Game");
        dump = game.Do("type " + RightLetter(dump));
        dump = game.Do("type " + RightLetter(dump));
        dump = game.Do("type " + WrongLetter(dump) + "\nwait 2.5");
        left = dump["saves"]["gameplaySaves"];
        leftSolved = solvedOnBoard(dump);
        ASSERT_EQ(left["mistakes"], 1);
        // One second after Play and 2.5 after the last letter make at least 3.5 seconds on the
        // level, so a clock that ran has passed 3.
        ASSERT_GT(left["time"].get<double>(), 3.0);
        EXPECT_EQ(game.Quit(), 0) << game.err();
    }
    {
        Game game(data.path());
        json dump = game.Do("wait 3");
        ASSERT_EQ(dump["screen"], "Main");
        // "Continue" in place of "Start" is how the main screen tells that a level is in progress.
        EXPECT_EQ(dump["header"]["play"]["labels"], json::array({"Continue", "Level 3"}));
        dump = game.Do("tap Play\nwait 1");
        ASSERT_EQ(dump["screen"], "Game");
        EXPECT_EQ(dump["saves"]["gameplaySaves"]["cellsStates"], left["cellsStates"]);
        EXPECT_EQ(dump["gameScreen"]["mistakesShown"], 1);
        // Not an equality: the restored time goes on running during the wait after Play. A time
        // that started again from 0 would be about one second and fail against more than three.
        EXPECT_GE(dump["gameScreen"]["time"].get<double>(), left["time"].get<double>());
        EXPECT_EQ(solvedOnBoard(dump), leftSolved);
        EXPECT_EQ(game.Quit(), 0) << game.err();
    }
}


// Opens an alert over two popups, closes it and opens it again, since the closing changes the
// orders that the next popup must exceed.
TEST(GameFlowScript, ANewPopupDrawsAboveEveryOpenOne)
{
    TempFolder data;
    PastTheTutorial(data, [](json& saves) {
        saves["gameSaves"]["levelIndex"] = 5;
        // One life is enough to play but not to restart, and that is what puts the second popup
        // over the settings.
        saves["gameSaves"]["livesCount"] = 1;
    });
    Game game(data.path());
    json dump = game.Do("wait 3\ntap Play\nwait 1.5\ntap BtnSettings\nwait 0.5\ntap BtnRestart\nwait 0.5");
    ASSERT_EQ(PopupTypes(dump), (std::vector<std::string>{"Settings", "MoreLives"})) << "a restart needs two lives";

    // Offline, the video's refusal is an alert; closing it renumbers the two below.
    dump = game.Do("network offline\ntap BtnGet\nwait 0.5\nkey back\nwait 0.5");
    ASSERT_EQ(PopupTypes(dump), (std::vector<std::string>{"Settings", "MoreLives"}));
    // The second alert is the one that matters: it has to land above the two popups that were
    // renumbered when the first one closed.
    dump = game.Do("tap BtnGet\nwait 0.5");
    ASSERT_EQ(PopupTypes(dump), (std::vector<std::string>{"Settings", "MoreLives", "NoInternet"}));
    int below = 0;
    // The orders must rise strictly from the first opened to the last, so two popups with the same
    // order fail as well. Starting from 0 also requires the first one to be positive.
    for (const auto& popup : dump["popups"]) {
        EXPECT_GT(popup["sortingOrder"].get<int>(), below) << popup["type"] << " draws above every popup opened before it";
        below = popup["sortingOrder"].get<int>();
    }
    EXPECT_EQ(game.Quit(), 0) << game.err();
}

// The more-lives popup says why it is there: no life left, or one too few for a restart.
TEST(GameFlowScript, TheMoreLivesPopupSaysWhatTheLivesAreShortOf)
{
    // One way to reach the popup: the lives to start with, the script that opens it, and the texts
    // it must show. With `threeMistakes` the level is first played up to its revive popup, and the
    // script goes on from there.
    struct Case {
        const char* name;
        int lives;
        bool threeMistakes;
        const char* script;
        const char* header;
        const char* message;
    };
    const char* restartMessage = "A restart needs two lives:\nwatch a short video for one more,\nor wait: lives come back with time.";
    const char* outOfLivesMessage = "Watch a short video for a life now,\nor wait: lives come back with time.";
    const Case cases[] = {
        {"the settings' restart with one life", 1, false, "tap Play\nwait 1.5\ntap BtnSettings\nwait 0.5\ntap BtnRestart\nwait 0.5",
         "Not enough lives", restartMessage},
        {"the revive's restart with one life", 1, true, "tap BtnRestart\nwait 0.5", "Not enough lives", restartMessage},
        {"play with no life", 0, false, "tap Play\nwait 0.5", "Out of lives", outOfLivesMessage},
        {"the header's lives with three", 3, false, "tap Lives\nwait 0.5", "More lives", "Watch a short video for one more life."},
    };
    // Every case has its own folder and its own launch, so lives and levels do not carry over from
    // one to the next. A failed ASSERT leaves the whole test, and the cases after it do not run;
    // the trace names the case that failed.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TempFolder data;
        PastTheTutorial(data, [&test](json& saves) {
            saves["gameSaves"]["levelIndex"] = 5;
            saves["gameSaves"]["livesCount"] = test.lives;
            // Stamped with the present, so that no life comes back during the short script and
            // changes the reason that the popup gives.
            saves["gameSaves"]["liveAddTimestamp"] = static_cast<std::int64_t>(std::time(nullptr));
        });
        Game game(data.path());
        json dump = game.Do("wait 3");
        if (test.threeMistakes) {
            dump = game.Do("tap Play\nwait 1.5");
            // The third mistake opens the revive popup, whose restart button the case's script
            // taps next.
            for (int mistake = 0; mistake < 3; ++mistake)
                dump = game.Do("type " + WrongLetter(dump) + "\nwait 0.5");
            ASSERT_EQ(PopupTypes(dump), std::vector<std::string>{"Revive"});
        }
        dump = game.Do(test.script);
        // The pointer leads into `dump`, which must not be assigned again before the last check on
        // the popup.
        const json* popup = Popup(dump, "MoreLives");
        ASSERT_NE(popup, nullptr) << dump["popups"];
        // A missing text reads as an empty string, so it shows as a plain mismatch and does not
        // throw.
        EXPECT_EQ(popup->value("header", ""), test.header);
        EXPECT_EQ(popup->value("message", ""), test.message);
        EXPECT_EQ(game.Quit(), 0) << game.err();
    }
}

// Reaches the limit of three mistakes, leaves with the back key and returns. The limit must
// survive leaving, and the revive must be offered again without another mistake.
TEST(GameFlowScript, ALevelLeftAtTheMistakeLimitComesBackWithTheRevive)
{
    TempFolder data;
    PastTheTutorial(data, [](json& saves) { saves["gameSaves"]["levelIndex"] = 5; });
    Game game(data.path());
    json dump = game.Do("wait 3\ntap Play\nwait 1.5");
    for (int mistake = 0; mistake < 3; ++mistake)
        dump = game.Do("type " + WrongLetter(dump) + "\nwait 0.5");
    ASSERT_EQ(PopupTypes(dump), std::vector<std::string>{"Revive"});
    dump = game.Do("key back\nwait 1");
    ASSERT_EQ(dump["screen"], "Main");
    // Unlike the popup's home button, which gives the level up for a life, the back key only
    // leaves it.
    EXPECT_EQ(dump["header"]["lives"], "5") << "back keeps the level, and costs no life";

    dump = game.Do("tap Play\nwait 1.5");
    ASSERT_EQ(dump["screen"], "Game");
    EXPECT_EQ(PopupTypes(dump), std::vector<std::string>{"Revive"}) << "the level is at its limit: the revive comes at once";
    EXPECT_EQ(dump["popups"][0]["videoIcon"], false) << "the free revive is still there";
    dump = game.Do("tap BtnRevive\nwait 0.5");
    EXPECT_EQ(dump["popups"], json::array()) << "revived for good, not asked again";
    // The saved count and the shown one must both go from 3 to 2. If the saved one stayed at 3,
    // opening the level again would ask for a revive once more.
    EXPECT_EQ(dump["saves"]["gameplaySaves"]["mistakes"], 2);
    EXPECT_EQ(dump["gameScreen"]["mistakesShown"], 2);

    // One more mistake makes 3 again, and as the free revive is spent, the popup now shows the
    // video icon.
    dump = game.Do("type " + WrongLetter(dump) + "\nwait 0.5");
    ASSERT_EQ(PopupTypes(dump), std::vector<std::string>{"Revive"});
    EXPECT_EQ(dump["popups"][0]["videoIcon"], true);
    EXPECT_EQ(dump["saves"]["gameplaySaves"]["mistakes"], 3);
    EXPECT_EQ(game.Quit(), 0) << game.err();
}

// Presses back one second into the four-second animation; the press must neither leave the level
// nor lose its completion.
TEST(GameFlowScript, BackDuringTheCompletionAnimationStillCompletesTheLevel)
{
    TempFolder data;
    // Level 204: its completion animation runs 4 s.
    PastTheTutorial(data, [](json& saves) { saves["gameSaves"]["levelIndex"] = 203; });
    Game game(data.path());
    json dump = SolveLevel(game, game.Do("wait 3\ntap Play\nwait 1.5"));
    // Index 203 is level 204, since the index counts from 0.
    ASSERT_EQ(dump["gameScreen"]["level"], 204);
    // A condition for the rest of the test: had the animation already ended, the back key would
    // come too late to check anything.
    ASSERT_EQ(dump["gameScreen"]["inputBlocked"], true) << "the animation runs";
    // Kept only for the message of the last check, which tells what the count was before it went
    // back to 0.
    const int attempts = dump["saves"]["gameSaves"]["attemptsNumber"];
    // One second before the key and four after it make five, which is longer than the animation,
    // so the page has had its time to open.
    dump = game.Do("wait 1\nkey back\nwait 4");
    ASSERT_EQ(PopupTypes(dump), std::vector<std::string>{"LevelCompleted"});
    EXPECT_EQ(dump["popups"][0]["header"], "Level 204");
    EXPECT_EQ(dump["saves"]["gameSaves"]["levelIndex"], 204);
    EXPECT_EQ(dump["saves"]["gameplaySaves"]["levelName"], "");
    EXPECT_EQ(dump["saves"]["statisticsSaves"]["levelsCompleted"], 1);

    dump = game.Do("tap BtnNext\nwait 1");
    ASSERT_EQ(dump["screen"], "Main");
    EXPECT_EQ(dump["header"]["play"]["labels"], json::array({"Start", "Level 205"}));
    EXPECT_EQ(dump["saves"]["gameSaves"]["attemptsNumber"], 0) << "from " << attempts << ": the level is done";
    EXPECT_EQ(game.Quit(), 0) << game.err();
}

// The level is recorded the moment its last cell is solved and the page only waits for
// the board's end, so a game quit or killed during that end keeps the level completed.
TEST(GameFlowScript, ALevelIsRecordedAsItsLastCellIsSolvedSoQuittingDuringItsEndKeepsIt)
{
    TempFolder data;
    // Level 204: its completion animation runs 4 s.
    PastTheTutorial(data, [](json& saves) { saves["gameSaves"]["levelIndex"] = 203; });
    {
        Game game(data.path());
        const json dump = SolveLevel(game, game.Do("wait 3\ntap Play\nwait 1.5"));
        ASSERT_EQ(dump["gameScreen"]["level"], 204);
        ASSERT_EQ(dump["gameScreen"]["inputBlocked"], true) << "the animation runs";
        // The completed page has not opened yet, so what is stored below cannot have come from the
        // page.
        ASSERT_EQ(dump["popups"], json::array());
        // What the store holds is what a kill leaves.
        EXPECT_EQ(dump["stored"]["gameSaves"]["levelIndex"], 204);
        EXPECT_EQ(dump["stored"]["gameplaySaves"]["levelName"], "");
        EXPECT_EQ(dump["stored"]["statisticsSaves"]["levelsCompleted"], 1);
        EXPECT_EQ(game.Quit(), 0) << game.err();
    }
    Game game(data.path());
    const json dump = game.Do("wait 3");
    ASSERT_EQ(dump["screen"], "Main");
    EXPECT_EQ(dump["header"]["play"]["labels"], json::array({"Start", "Level 205"}));
    EXPECT_EQ(dump["saves"]["statisticsSaves"]["levelsCompleted"], 1);
    EXPECT_EQ(game.Quit(), 0) << game.err();
}

// A record of a level in progress that is not the level it is opened for (another
// level's name, or cells that do not fit it) starts that level afresh, saying so once.
TEST(GameFlowScript, ARecordOfAnotherLevelStartsTheLevelAfresh)
{
    const std::string level = "level_006"; // the level at position 5
    // The size comes from the level's own data, so the cases still fit if the puzzle changes.
    const std::size_t cells = Level(level)["puzzle"].size();
    const struct {
        const char* what;
        std::string name;
        std::size_t cells;
    } cases[] = {{"another level's name", "level_099", cells}, {"cells that do not fit", level, cells - 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder data;
        PastTheTutorial(data, [&c](json& saves) {
            // The record is filled with values that a fresh start cannot show: two mistakes, 40
            // seconds and every cell at 1. Anything taken over from it would be seen in the checks
            // below.
            saves["gameSaves"]["levelIndex"] = 5;
            saves["gameplaySaves"] = {{"levelName", c.name}, {"mistakes", 2}, {"time", 40.0}, {"cellsStates", std::vector<int>(c.cells, 1)}};
        });
        Game game(data.path());
        const json dump = game.Do("wait 3\ntap Play\nwait 1.5");
        ASSERT_EQ(dump["screen"], "Game") << game.err();
        ASSERT_EQ(dump["gameScreen"]["levelName"], level);
        const json& record = dump["saves"]["gameplaySaves"];
        EXPECT_EQ(record["levelName"], level);
        EXPECT_EQ(record["mistakes"], 0);
        // The fresh level's clock is already running, so its time is not 0, only far below the 40
        // seconds of the old record.
        EXPECT_LT(record["time"].get<double>(), 40.0);
        EXPECT_EQ(record["cellsStates"], json(std::vector<int>(cells, 0)));
        EXPECT_EQ(dump["stored"]["gameplaySaves"]["levelName"], level) << "set up and written";
        EXPECT_EQ(game.Quit(), 0) << game.err();
        const std::string& err = game.err();
        // If the line is missing, `line` is npos and adding 1 wraps it to 0; the second search
        // then covers the whole text and finds nothing either, so only the first check fails.
        const auto line = err.find("starts afresh");
        EXPECT_NE(line, std::string::npos) << err;
        EXPECT_EQ(err.find("starts afresh", line + 1), std::string::npos) << "one line";
    }
}

// The countdown to the next life follows the script's time alone: the same lines give
// the same countdown however long the script takes to arrive.
TEST(GameFlowScript, TheLivesCountdownFollowsTheScriptNotTheWallClock)
{
    // Loses a life and returns the three timers shown after it, joined by spaces. It returns a
    // string, so its checks are EXPECTs: a gtest ASSERT needs a function that returns nothing.
    auto countdown = [](bool slowly) {
        TempFolder data;
        PastTheTutorial(data, [](json& saves) { saves["gameSaves"]["levelIndex"] = 2; });
        Game game(data.path());
        json dump = game.Do("wait 3\ntap Play\nwait 1");
        for (int mistakes = 0; mistakes < 3; ++mistakes)
            dump = game.Do("type " + WrongLetter(dump));
        dump = game.Do("wait 0.5\ntap BtnHome\nwait 3");
        EXPECT_EQ(dump["header"]["lives"], "4");
        std::string shown = dump["header"]["timer"];
        // A real pause of 2.5 seconds with no line sent. A countdown tied to the wall clock would
        // lose two or three seconds more here and break the comparison.
        if (slowly)
            std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        dump = game.Do("wait 1");
        shown += " " + dump["header"]["timer"].get<std::string>();
        if (slowly)
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        // From 30:00 the three seconds after the loss leave 29:57 and one more 29:56. With the
        // minute and the half second here 64.5 seconds have gone, which leaves 28:55 and a half,
        // shown as 28:55.
        dump = game.Do("clock +60\nwait 0.5");
        shown += " " + dump["header"]["timer"].get<std::string>();
        EXPECT_EQ(game.Quit(), 0) << game.err();
        return shown;
    };
    // The quick run is first held against fixed text, so two runs that are wrong in the same way
    // cannot pass by agreeing.
    const std::string quick = countdown(false);
    EXPECT_EQ(quick, "29:57 29:56 28:55") << "three seconds after the loss, one more, then a minute more";
    EXPECT_EQ(countdown(true), quick);
}

// A level a day for three days: each day's progress towards the next IQ point starts
// from nothing, whichever way the day is looked at first (a level, the main screen).
TEST(GameFlowScript, EachDaysProgressStartsAfreshPastMidnight)
{
    TempFolder data;
    PastTheTutorial(data);
    Game game(data.path());
    json dump = game.Do("wait 3");
    ASSERT_EQ(dump["screen"], "Main");
    // The value at the start is the measure for all three days, because none of them may add to
    // it.
    const int iq = dump["saves"]["gameSaves"]["userIqIncrement"];
    // Three days are needed: if the count carried over, it would stand at three on the last of
    // them and give a point.
    for (int day = 1; day <= 3; ++day) {
        SCOPED_TRACE(day);
        dump = game.Do("tap Play\nwait 1.5");
        ASSERT_EQ(dump["screen"], "Game");
        EXPECT_EQ(dump["saves"]["gameSaves"]["dailyLevels"], 0) << "the level starts a new day";
        dump = SolveLevel(game, dump);
        // Five seconds let the end of the level play out before its page is closed.
        dump = game.Do("wait 5\ntap BtnNext\nwait 1.5");
        ASSERT_EQ(dump["screen"], "Main");
        EXPECT_EQ(dump["saves"]["gameSaves"]["dailyLevels"], 1);
        // A third has no exact binary value, hence the tolerance; the ring reset to 0 below is
        // compared exactly.
        EXPECT_NEAR(dump["header"]["ring"].get<double>(), 1.0 / 3.0, 0.001) << "one level of the three a point takes";
        EXPECT_EQ(dump["saves"]["gameSaves"]["userIqIncrement"], iq) << "no day had its three levels";
        // Midnight passes on the main screen: the header's ring follows.
        dump = game.Do("clock +86400\nwait 1");
        EXPECT_EQ(dump["saves"]["gameSaves"]["dailyLevels"], 0);
        EXPECT_EQ(dump["header"]["ring"], 0.0);
    }
    EXPECT_EQ(game.Quit(), 0) << game.err();
}

} // namespace
