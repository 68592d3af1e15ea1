// The tutorial through the binary, from a fresh data directory: the first
// level's guided steps, the play button, then the mistakes, lockers and
// hidden-letters lessons where each first matters, and a lesson left in the
// middle that comes back.
#include "support/DrivenGame.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace {

using namespace DrivenGame;
using nlohmann::json;

// The number is the player's progress through the lessons. These tests follow it from 0 in a new
// save to 14 after the hidden-letters lesson.
int State(const json& dump) { return dump["tutorial"]["state"].get<int>(); }

// Throws if the value is not an array of strings, which fails the test instead of comparing
// wrongly.
std::vector<std::string> Strings(const json& list) { return list.get<std::vector<std::string>>(); }

// The first dump time at which `shows` holds, stepping `step` seconds; none within `seconds`.
std::optional<double> FirstTime(Game& game, const std::function<bool(const json&)>& shows, double seconds = 4.0, double step = 0.05)
{
    // Each poll moves the game on, so the time spent looking for one event is gone for the next:
    // look for events in the order they happen. The defaults allow about 80 polls. The game is
    // always stepped once before the first look, so something already true is reported one step
    // late.
    for (double waited = 0; waited < seconds; waited += step) {
        const json dump = game.Do("wait " + std::to_string(step));
        // The time comes from the dump and not from `waited`, so results of separate calls can be
        // subtracted from each other.
        if (shows(dump))
            return dump["time"].get<double>();
    }
    // The caller must check for this before using the time.
    return std::nullopt;
}

// The level position moved on, as if the levels between had been played.
void SkipToLevel(const TempFolder& data, int levelNumber)
{
    // The stored index starts at 0, so level 8 is saved as 7. The tests call this between two
    // games, after one has quit and before the next reads the folder.
    EditStoredSave(data, [levelNumber](json& saves) { saves["gameSaves"]["levelIndex"] = levelNumber - 1; });
}

// A single game is carried from a new save to the end of the mistakes lesson. Each step starts
// from the state the previous one left, so a state that later steps depend on is asserted, not
// just expected.
TEST(TutorialScript, TheFirstLevelIsTaughtKeyByKeyAndEndsAtThePlayButton)
{
    TempFolder data;
    Game game(data.path());
    json dump = game.Do("wait 0.05");
    // The lesson's clock starts when the game screen comes.
    std::optional<double> shown;
    // At most 200 polls of 0.05 s, about 10 simulated seconds. The first dump with the game screen
    // sets the origin for the timings below.
    for (int frames = 0; frames < 200 && !shown; ++frames) {
        dump = game.Do("wait 0.05");
        if (dump["screen"] == "Game")
            shown = dump["time"].get<double>();
    }
    ASSERT_TRUE(shown) << "a new player lands in the first level";
    EXPECT_EQ(State(dump), 0);
    EXPECT_EQ(dump["gameScreen"]["inputBlocked"], true) << "the keyboard is still out of sight";
    EXPECT_EQ(dump["tutorial"]["arrows"], json::array());

    // These four searches share one game and must stay in the order in which the events occur. If
    // two were swapped, the later event would be found first and the earlier one would be timed
    // too late.
    const auto arrows = FirstTime(game, [](const json& d) { return !d["tutorial"]["arrows"].empty(); });
    const auto bubble = FirstTime(game, [](const json& d) { return d["tutorial"]["bubble"].is_string(); });
    const auto keyboardIn = FirstTime(game, [](const json& d) { return d["gameScreen"]["inputBlocked"] == false; });
    const auto hand = FirstTime(game, [](const json& d) { return d["tutorial"]["hand"] == "key H"; });
    ASSERT_TRUE(arrows && bubble && keyboardIn && hand);
    const double frame = 0.06; // one polling step and the frame that shows it
    // The screen's switch animation runs first (0.2 s); the lesson starts when it ends.
    EXPECT_GE(*arrows - *shown, 0.6 - frame) << "the arrows fade in 0.6 s after the level opens";
    // The first dump with the game screen may fall anywhere in the 0.2 s switch animation, so the
    // arrows may come between 0.54 and 0.86 s after it.
    EXPECT_LE(*arrows - *shown, 0.6 + 0.2 + frame);
    EXPECT_NEAR(*bubble - *arrows, 0.5, frame) << "the first bubble 0.5 s after the arrows";
    EXPECT_NEAR(*keyboardIn - *bubble, 0.5 + 0.2, frame) << "the keyboard starts sliding in 0.5 s later, for 0.2 s";
    // Measured from the bubble: 0.5 s until the keyboard starts to move and 0.5 s more until the
    // hand, so about 0.3 s after input is unblocked.
    EXPECT_NEAR(*hand - *bubble, 1.0, frame) << "and 0.5 s after it starts, the hand points at H";

    dump = game.Do("wait 0.1");
    EXPECT_EQ(State(dump), 1);
    EXPECT_EQ(dump["tutorial"]["bubble"], "Type the letter that is common\nto both the column and the\nrow in the empty cell");
    EXPECT_EQ(dump["board"]["activeCell"], 0);
    // Cell 0 is active and H is its letter, so no other key is offered.
    EXPECT_EQ(Strings(dump["tutorial"]["keys"]["enabled"]), std::vector<std::string>{"H"});
    const json arrowsShown = dump["tutorial"]["arrows"];
    ASSERT_EQ(arrowsShown.size(), 2u);
    EXPECT_EQ(arrowsShown[0]["arrow"], "1");
    EXPECT_EQ(arrowsShown[1]["arrow"], "2");

    // Step 2: O and L look as typable as E, but only E types.
    dump = game.Do("type H\nwait 0.3");
    ASSERT_EQ(State(dump), 2);
    // `enabled` is what looks pressable and `typable` is what is accepted; the lesson keeps the
    // two apart.
    EXPECT_EQ(Strings(dump["tutorial"]["keys"]["enabled"]), (std::vector<std::string>{"E", "O", "L"}));
    EXPECT_EQ(Strings(dump["tutorial"]["keys"]["typable"]), std::vector<std::string>{"E"});
    EXPECT_EQ(dump["tutorial"]["hand"], "key E");
    // O and L look enabled but are not accepted, while W is not even enabled. All three must leave
    // both the state and the cell untouched.
    for (const char* refused : {"O", "L", "W"}) {
        dump = game.Do(std::string("type ") + refused);
        EXPECT_EQ(State(dump), 2) << refused << " does not type";
        EXPECT_EQ(dump["board"]["cells"][1]["text"], "") << refused;
    }
    dump = game.Do("type E\nwait 0.3");
    ASSERT_EQ(State(dump), 3);
    EXPECT_EQ(dump["board"]["cells"][1]["text"], "E");
    dump = game.Do("type L\nwait 0.3");
    // The word is HELLO, so the same key has to be typed twice; the first L leads here and the
    // second to state 5.
    ASSERT_EQ(State(dump), 4);
    EXPECT_EQ(dump["tutorial"]["bubble"], "There can be several identical\ncharacters in one row or\ncolumn");
    EXPECT_EQ(dump["tutorial"]["arrows"].size(), 3u) << "an extra arrow points at the L met before";
    dump = game.Do("type L\nwait 0.3");
    ASSERT_EQ(State(dump), 5);
    EXPECT_EQ(Strings(dump["tutorial"]["keys"]["enabled"]), std::vector<std::string>{"O"}) << "in step 5 only O is enabled";
    EXPECT_EQ(dump["tutorial"]["hand"], "key O");

    // The first word done, the keyboard slides away and the second row appears.
    dump = game.Do("type O\nwait 0.05");
    EXPECT_EQ(dump["gameScreen"]["inputBlocked"], true) << "nothing is pressed while the keyboard leaves";
    // Steps the game until the pointing hand is back. The state is 7 by then, and the value it
    // passes through on the way from 5 is not checked.
    dump = WaitForHand(game);
    ASSERT_EQ(State(dump), 7);
    EXPECT_EQ(dump["tutorial"]["bubble"], "Select the cell");
    EXPECT_EQ(dump["tutorial"]["hand"], "cell 7");
    EXPECT_EQ(dump["tutorial"]["arrows"], json::array());
    // No cell is active, so the player really has to choose one, as the bubble asks.
    EXPECT_EQ(dump["board"]["activeCell"], -1);

    // Tapping the other open cell of the word completes the step just the same.
    dump = game.Do("tap Cell 6");
    // The hand pointed at cell 7, but 6 was tapped: the step ends and the tapped cell becomes the
    // active one, not the suggested one.
    ASSERT_EQ(State(dump), 8);
    EXPECT_EQ(dump["board"]["activeCell"], 6);
    const auto tip = FirstTime(game, [](const json& d) { return d["tutorial"]["hand"].is_string(); }, 3.0);
    ASSERT_TRUE(tip);
    // FirstTime keeps its dumps to itself, so `dump` is still the one taken right after the tap
    // and its time is the start of the 1.4 s.
    EXPECT_NEAR(*tip - dump["time"].get<double>(), 1.4, frame) << "the tap that began step 8 counts as the first action";
    dump = game.Do("wait 0.1");
    EXPECT_EQ(dump["tutorial"]["bubble"], "Complete the phrase\nyou have in mind");
    EXPECT_EQ(dump["tutorial"]["hand"], "key O");
    EXPECT_EQ(dump["tutorial"]["keys"]["arrows"], true);

    // A wrong letter still shakes the cell, but no mistake counts before the lesson ends.
    dump = game.Do("type R");
    // Both the saved count and the shown one must stay at 0, while the event list still records
    // the mistake that shakes the cell.
    EXPECT_EQ(dump["saves"]["gameplaySaves"]["mistakes"], 0);
    EXPECT_EQ(dump["gameScreen"]["mistakesShown"], 0);
    EXPECT_EQ(dump["events"].back(), json({{"board", "mistake"}}));
    EXPECT_EQ(dump["tutorial"]["hand"], json(nullptr)) << "every action sends the hand away";
    dump = game.Do("wait 0.2");
    EXPECT_EQ(dump["tutorial"]["hand"], "key O") << "and it comes back 0.1 s later";

    // Solving goes on from the latest dump, which tells the helper what is still open on the
    // board.
    dump = SolveLevel(game, dump);
    EXPECT_EQ(State(dump), 9);
    dump = game.Do("wait 3");
    // The wait gives the completion popup time to appear; its Next button is tapped right after.
    ASSERT_EQ(PopupTypes(dump), std::vector<std::string>{"LevelCompleted"});
    dump = game.Do("tap BtnNext\nwait 1");
    ASSERT_EQ(dump["screen"], "Main");
    // Back on the main screen the guidance continues with the play button. Its overlay has a name
    // only, unlike the mistakes lesson, which also carries a text.
    EXPECT_EQ(dump["tutorial"]["overlay"], json({{"name", "PlayButton"}}));
    EXPECT_EQ(dump["tutorial"]["hand"], "Play");

    dump = game.Do("tap Play\nwait 1");
    ASSERT_EQ(dump["screen"], "Game");
    EXPECT_EQ(dump["gameScreen"]["level"], 2);
    EXPECT_EQ(State(dump), 10);
    EXPECT_EQ(dump["tutorial"]["overlay"]["name"], "Mistakes");
    EXPECT_EQ(dump["tutorial"]["overlay"]["text"], "Every wrong letter is a mistake.\nThree of them end the level.");
    // The right letter is the one that would solve the cell if the key got through. A wrong one
    // would leave the cell unsolved either way and prove nothing.
    const std::string right = RightLetter(dump);
    dump = game.Do("type " + right);
    EXPECT_EQ(dump["board"]["cells"][dump["board"]["activeCell"].get<std::size_t>()]["solved"], false) << "the lesson takes the keys";
    dump = game.Do("wait 1");
    // The wait for remote values could itself keep frames due, so the idle check below is
    // meaningful only once that time has passed.
    ASSERT_GT(dump["time"].get<double>(), 11.0) << "past the start-up's wait for remote values";
    EXPECT_EQ(dump["frames"]["dueNow"], json::array()) << "a lesson at rest runs no frames";
    dump = game.Do("debug-menu\nwait 0.5");
    // Popup gives null when no such popup is open, so this is asserted before the pointer is used
    // on the next line.
    ASSERT_NE(Popup(dump, "CheatMenu"), nullptr);
    // The cheat that completes a level is off while a lesson is shown, and is found on again below
    // once the lesson has been closed.
    EXPECT_EQ(Popup(dump, "CheatMenu")->at("debugMenu")["completeLevel"], false) << "not under a lesson";
    dump = game.Do("key back\nwait 0.5");
    ASSERT_EQ(dump["popups"], json::array());
    dump = game.Do("tap LessonMistakes\nwait 0.5");
    // Tapping the lesson closes it and moves the state from 10 to 11, where the lockers lesson is
    // next in turn.
    EXPECT_EQ(State(dump), 11);
    EXPECT_EQ(dump["tutorial"]["overlay"], json(nullptr));
    dump = game.Do("type " + WrongLetter(dump));
    EXPECT_EQ(dump["gameScreen"]["mistakesShown"], 1) << "from now on mistakes count";
    dump = game.Do("debug-menu\nwait 0.5");
    EXPECT_EQ(Popup(dump, "CheatMenu")->at("debugMenu")["completeLevel"], true);
    EXPECT_EQ(game.Quit(), 0) << game.err();
}

TEST(TutorialScript, LockersWaitForALevelWithLocksThenHiddenLettersForOneWithThem)
{
    TempFolder data;
    {
        // Each game lives in its own block, so it has quit and is gone before the save is edited
        // or another game opens the same folder. Progress passes from one to the next through that
        // folder alone.
        Game game(data.path());
        PlayGuidedFirstLevel(game);
        json dump = game.Do("wait 3\ntap BtnNext\nwait 1\ntap Play\nwait 1\ntap LessonMistakes\nwait 0.5");
        ASSERT_EQ(State(dump), 11);
        dump = SolveLevel(game, dump);
        dump = game.Do("wait 3\ntap BtnNext\nwait 1\ntap Play\nwait 1");
        ASSERT_EQ(dump["gameScreen"]["level"], 3);
        EXPECT_EQ(State(dump), 11) << "level 3 has no locked cell: the lesson waits";
        EXPECT_EQ(dump["tutorial"]["overlay"], json(nullptr));
        EXPECT_EQ(game.Quit(), 0) << game.err();
    }
    // The levels between are skipped, but the tutorial state in the save stays at 11, so the
    // lockers lesson is still due.
    SkipToLevel(data, 8);
    // Kept outside the blocks because the next game, which comes back to the same lesson, has to
    // answer it with this cell.
    int pointed = -1;
    {
        Game game(data.path());
        json dump = game.Do("wait 3\ntap Play\nwait 1");
        ASSERT_EQ(dump["gameScreen"]["level"], 8);
        ASSERT_EQ(dump["tutorial"]["overlay"]["name"], "Lockers") << "the first level with locks teaches them";
        // The order matters: the first copy is the locked cell and the second is the cell its lock
        // points at, which is the answer.
        const json copies = dump["tutorial"]["overlay"]["cells"];
        ASSERT_EQ(copies.size(), 2u) << "the locked cell and the cell its lock points at";
        pointed = copies[1]["cell"];
        EXPECT_EQ(dump["tutorial"]["hand"], "cell " + std::to_string(pointed));
        EXPECT_FALSE(dump["board"]["cells"][copies[0]["cell"].get<std::size_t>()]["locked"].empty());
        EXPECT_EQ(dump["gameScreen"]["inputBlocked"], false);
        // Quits with the lesson unanswered, so the state on disk must still be 11 for the next
        // block.
        EXPECT_EQ(game.Quit(), 0) << game.err();
    }
    {
        // Left in the middle, the lesson is there again on return.
        Game game(data.path());
        json dump = game.Do("wait 3\ntap Play\nwait 1");
        ASSERT_EQ(State(dump), 11);
        ASSERT_EQ(dump["tutorial"]["overlay"]["name"], "Lockers");
        const json copies = dump["tutorial"]["overlay"]["cells"];
        // The copies on the overlay have names of their own, apart from the board's `Cell N`, so
        // this tap goes to the lesson and not to the board beneath it.
        dump = game.Do("tap Lesson Cell " + std::to_string(copies[0]["cell"].get<int>()));
        EXPECT_EQ(State(dump), 11) << "the locked cell's copy is not the answer";
        dump = game.Do("tap Lesson Cell " + std::to_string(pointed) + "\nwait 0.5");
        ASSERT_EQ(State(dump), 12);
        EXPECT_EQ(dump["tutorial"]["overlay"], json(nullptr));
        EXPECT_EQ(dump["board"]["activeCell"], pointed);
        const std::string answer = RightLetter(dump);
        EXPECT_EQ(dump["tutorial"]["hand"], "key " + answer);
        // The active cell accepts its right letter and nothing else, so state 12 cannot end with a
        // mistake.
        EXPECT_EQ(Strings(dump["tutorial"]["keys"]["typable"]), std::vector<std::string>{answer});
        // Picks a cell that is certainly not the active one: cell 0, or cell 1 when the active one
        // is cell 0. Tapping the active cell itself would show nothing.
        const int other = pointed == 0 ? 1 : 0;
        dump = game.Do("tap Cell " + std::to_string(other));
        EXPECT_EQ(dump["board"]["activeCell"], pointed) << "every cell ignores taps in step 12";
        dump = game.Do("type " + answer + "\nwait 0.5");
        // The answer ends the lockers lesson. State 13 then waits for a level with hidden letters,
        // just as 11 waited for one with locks.
        EXPECT_EQ(State(dump), 13);
        EXPECT_TRUE(dump["board"]["cells"][static_cast<std::size_t>(pointed)]["solved"]);
        EXPECT_EQ(dump["tutorial"]["overlay"], json(nullptr)) << "level 8 hides no letter: that lesson waits";
        EXPECT_EQ(dump["tutorial"]["keys"]["arrows"], true);
        EXPECT_EQ(game.Quit(), 0) << game.err();
    }
    SkipToLevel(data, 15);
    {
        Game game(data.path());
        json dump = game.Do("wait 3\ntap Play\nwait 1");
        ASSERT_EQ(dump["gameScreen"]["level"], 15);
        ASSERT_EQ(dump["tutorial"]["overlay"]["name"], "HiddenLetters");
        // Counted over both column and row clues, since either can hide letters.
        int hidden = 0;
        for (const auto* clues : {&dump["board"]["columnClues"], &dump["board"]["rowClues"]})
            for (const auto& clue : *clues)
                for (const auto& letter : clue["letters"])
                    hidden += letter["hidden"].get<bool>() ? 1 : 0;
        // Without this, a level with no hidden letters and an overlay with no focuses would agree
        // at 0 and pass.
        EXPECT_GT(hidden, 0);
        EXPECT_EQ(dump["tutorial"]["overlay"]["focuses"], hidden) << "every hidden letter is lifted above the dimming";
        dump = game.Do("tap LessonHiddenLetters\nwait 0.5");
        EXPECT_EQ(State(dump), 14);
        EXPECT_EQ(dump["tutorial"]["overlay"], json(nullptr));
        EXPECT_EQ(game.Quit(), 0) << game.err();
    }
}

TEST(TutorialScript, TheGuidedLevelLeftInTheMiddleStartsAgainFromItsFirstStep)
{
    TempFolder data;
    {
        Game game(data.path());
        // Allows more time than the usual wait, because the start-up and the opening animation
        // come before the first hand.
        json dump = WaitForHand(game, 8.0);
        dump = game.Do("type H\nwait 0.3\ntype E\nwait 0.3");
        // Two of the five letters are typed, so the game is left well inside the guided part.
        ASSERT_EQ(State(dump), 3);
        EXPECT_EQ(game.Quit(), 0) << game.err();
    }
    Game game(data.path());
    json dump = game.Do("wait 3");
    ASSERT_EQ(dump["screen"], "Game");
    // Neither the step reached nor the typed letters come back: the state is 0 again and cell 0 is
    // empty.
    EXPECT_EQ(State(dump), 0) << "the guided part runs in one go, from a brand-new save";
    EXPECT_EQ(dump["board"]["cells"][0]["text"], "");
    // The restarted lesson must also be playable to its end, which is state 9.
    EXPECT_EQ(PlayGuidedFirstLevel(game)["tutorial"]["state"], 9);
    EXPECT_EQ(game.Quit(), 0) << game.err();
}

} // namespace
