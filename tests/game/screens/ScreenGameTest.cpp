// The game screen: the level-info decision, the mistakes indicator, the level
// clock standing still under a popup, and a level set up once and resumed.
#include "game/screens/ScreensFixture.h"

#include "game/puzzle/Playfield.h"
#include "game/screens/BlockMistakesController.h"
#include "game/screens/PopupReviveController.h"
#include "game/screens/ScreenGameController.h"
#include "game/screens/ScreenManager.h"

#include <cmath>
#include <optional>

namespace {

// Opens the game screen on prepared saves and checks what it decides at the start of a level and
// how it answers mistakes, popups and reopening. The saves carry the state between openings: a
// stored level makes the next opening a continuation, and clearing it makes the level new again.
// OpenGame runs enough frames for the switch to finish, so tests measure from the state it leaves,
// not from zero. The revive tests further down build on the same fixture and start from three
// mistakes already made.
class ScreenGameTest : public ScreensFixture {
protected:
    ScreenGameController& OpenGame()
    {
        // With another screen active the old one stays until the overlay covers it, so the new
        // screen is looked up only after the wait.
        ScreenManager::Instance()->SwitchScreen(GameScreen::Game, true);
        Seconds(0.6);
        auto* screen = dynamic_cast<ScreenGameController*>(ScreenManager::Instance()->activeScreen());
        if (!screen)
            throw std::runtime_error("no game screen");
        return *screen;
    }
};

// Runs without the fixture, as the decision depends on the level index alone and needs no saves or
// screens.
TEST(LevelInfo, TheSameLevelAlwaysGetsTheSameDecisionAndNumber)
{
    Engine::Runtime runtime; // the shared generator is the run's
    const struct {
        int levelIndex;
        // Empty means that the level gets no popup. The number is compared as the text a player
        // reads, rounded to one decimal.
        std::optional<const char*> shown;
    } cases[] = {{7, "91.1"}, {10, std::nullopt}, {11, "82.0"}, {150, "44.3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levelIndex);
        // The second round catches a result that depends on where the first left the shared
        // generator.
        for (int repeat = 0; repeat < 2; ++repeat) {
            const auto percentage = ScreenGameController::LevelInfoPercentage(c.levelIndex);
            // Fatal, so that the expected text is not read from an empty optional further down.
            ASSERT_EQ(percentage.has_value(), c.shown.has_value());
            if (percentage) {
                EXPECT_EQ(ScreenManager::OneDecimal(*percentage), *c.shown);
            }
        }
    }
}

TEST_F(ScreenGameTest, TheLevelInfoComesAtTheStartOfSomeNewLevelsOnceTheTutorialIsDone)
{
    struct Case {
        int levelIndex;
        TutorialState state;
        bool shown;
    };
    // The last case leaves its level in progress for the continued one below.
    const Case cases[] = {
        {10, TutorialState::Completed, false},
        {7, TutorialState::HiddenLetters, false},
        {3, TutorialState::Completed, false},
        {7, TutorialState::Completed, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelIndex);
        // Removes the level stored by the previous pass; otherwise an opening could count as a
        // continuation, which shows no level info.
        SavesManager::gameplaySaves()->ClearLevelData();
        game().levelIndex = c.levelIndex;
        // Level index 7 appears twice and differs only here: its decision is to show the info, but
        // an unfinished tutorial holds it back.
        game().tutorialState = c.state;
        OpenGame();
        EXPECT_EQ(ScreenManager::Instance()->IsPopupOnScreen(GamePopup::LevelInfo), c.shown);
        // Longer than the three seconds after which the info closes itself, so no popup is left
        // over for the next check.
        Seconds(4);
    }
    // The same level continued: no boast.
    game().levelIndex = 7;
    game().tutorialState = TutorialState::Completed;
    // Nothing was cleared since the last case, so the stored level is resumed, and the info that
    // it showed when new stays away.
    OpenGame();
    EXPECT_FALSE(ScreenManager::Instance()->IsPopupOnScreen(GamePopup::LevelInfo));
}

TEST_F(ScreenGameTest, MistakeMarkersPopInNewestFirstAndShrinkAwayWhenTakenBack)
{
    game().tutorialState = TutorialState::Mistakes;
    BlockMistakesController* block = OpenGame().mistakes();
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->markers().size(), 3u);
    // Both helpers look the marker up on each call, so they report the state of the current frame.
    auto scale = [&](int m) { return block->markers()[static_cast<std::size_t>(m)]->rectTransform().localScale().x; };
    auto shown = [&](int m) { return block->markers()[static_cast<std::size_t>(m)]->activeSelf(); };

    // From none to two, so the markers at 0 and 1 come in and the third stays hidden.
    block->UpdateMistakesValue(2, true);
    Frames(1);
    EXPECT_TRUE(shown(0));
    EXPECT_TRUE(shown(1));
    EXPECT_FALSE(shown(2));
    // The pop starts oversized and settles to 1, so it can be seen only in the first frames.
    EXPECT_GT(scale(0), 1.5f);
    EXPECT_GT(scale(1), 1.5f);
    Seconds(0.4);
    EXPECT_FLOAT_EQ(scale(0), 1.0f);

    block->UpdateMistakesValue(4, true); // above three: ignored
    // The value is still 2, so a number above three is refused and not cut down to three.
    EXPECT_EQ(block->value(), 2);

    block->UpdateMistakesValue(0, true);
    Frames(1);
    // A marker taken back stays active while it shrinks and is switched off only at the end. After
    // one frame the newer marker, 1, is already shrinking.
    EXPECT_TRUE(shown(0));
    EXPECT_LT(scale(1), 1.0f);
    Seconds(0.4);
    EXPECT_FALSE(shown(0));
    EXPECT_FALSE(shown(1));
}

TEST_F(ScreenGameTest, TheLevelClockStandsStillWhileAPopupIsOpen)
{
    game().tutorialState = TutorialState::Completed;
    OpenGame();
    const GameplaySaves& gameplay = *SavesManager::gameplaySaves();
    // Opening the screen has already run the clock for a while, so only the difference is
    // compared.
    const float before = gameplay.time;
    Seconds(1);
    // The tolerance of 0.05 seconds is three frames at sixty a second.
    EXPECT_NEAR(gameplay.time - before, 1.0f, 0.05f);

    ASSERT_NE(ScreenManager::Instance()->ShowAlert("Paused", "the clock"), nullptr);
    const float paused = gameplay.time;
    Seconds(2);
    // Compared without a wider tolerance, since a stopped clock must not gain even one frame.
    EXPECT_FLOAT_EQ(gameplay.time, paused);
}

TEST_F(ScreenGameTest, AThirdCountedMistakeOpensTheReviveAndTheFirstTwoOnlyAddMarkers)
{
    game().tutorialState = TutorialState::Mistakes;
    game().levelIndex = 1;
    ScreenGameController& screen = OpenGame();
    ASSERT_NE(screen.playfield(), nullptr);
    // The screen has chosen a cell by itself; the right letter is read from it so that the other
    // one is sure to be a mistake.
    const int active = screen.playfield()->activeCell();
    const std::string right = screen.playfield()->model().cells()[static_cast<std::size_t>(active)].letter();
    const std::string wrong = right == "O" ? "E" : "O"; // both are letters of level 2
    screen.playfield()->KeyPressed(wrong);
    // The same wrong letter in the same cell counts again, which brings the value to 2.
    screen.playfield()->KeyPressed(wrong);
    Frames(1);
    EXPECT_EQ(screen.mistakes()->value(), 2);
    EXPECT_FALSE(ScreenManager::Instance()->hasPopupOnScreen());
    screen.playfield()->KeyPressed(wrong);
    Frames(1);
    ASSERT_TRUE(ScreenManager::Instance()->IsPopupOnScreen(GamePopup::Revive));
}

TEST_F(ScreenGameTest, ALevelIsSetUpOnceAndEveryOpeningCountsAnAttempt)
{
    game().tutorialState = TutorialState::Completed;
    game().levelIndex = 4;
    ScreenGameController& first = OpenGame();
    // No level was stored, so this opening sets one up and saves its name, by which the next
    // opening knows it as started.
    EXPECT_TRUE(first.newLevelStarted());
    EXPECT_EQ(first.levelNumber(), 5);
    EXPECT_EQ(SavesManager::gameplaySaves()->levelName, first.levelData()->name);
    EXPECT_EQ(game().attemptsNumber, 1);

    // Leaves through the main screen, which drops the screen object but not the saved level. The
    // variable first must not be used from here on.
    ScreenManager::Instance()->SwitchScreen(GameScreen::Main, true);
    Seconds(0.6);
    const ScreenGameController& again = OpenGame();
    EXPECT_FALSE(again.newLevelStarted());
    // Attempts count openings, so the resumed level adds one although it was not set up again.
    EXPECT_EQ(game().attemptsNumber, 2);
}

} // namespace

namespace {

// Starts each test with the revive popup on top of a running level, and varies only the lives.
class RevivePopupTest : public ScreenGameTest {
protected:
    PopupReviveController& ThreeMistakes(int lives)
    {
        game().tutorialState = TutorialState::Completed;
        game().levelIndex = 1;
        game().livesCount = lives;
        OpenGame();
        // Writes the mistakes straight into the saves without pressing keys, so the result does
        // not depend on the level's letters. The screen learns of all three from the single event
        // raised after the loop.
        for (int m = 0; m < 3; ++m)
            SavesManager::gameplaySaves()->IncrementMistakes(1);
        GameplaySaves::OnMistakesCountChanged.Raise();
        Seconds(0.5);
        auto* revive = dynamic_cast<PopupReviveController*>(ScreenManager::Instance()->popups().back());
        if (!revive)
            throw std::runtime_error("no revive popup");
        return *revive;
    }
};

TEST_F(RevivePopupTest, RestartNeedsTwoLivesElseItOffersMoreLivesAbove)
{
    PopupReviveController& revive = ThreeMistakes(1);
    // A restart costs a life and has to leave one, so with a single life it is refused.
    revive.BtnRestartPressed();
    ASSERT_TRUE(ScreenManager::Instance()->IsPopupOnScreen(GamePopup::MoreLives));
    // The offer opens above the revive, which has to stay so that the player can come back to it.
    EXPECT_FALSE(revive.closed());
    EXPECT_EQ(game().livesCount, 1);
    EXPECT_FALSE(SavesManager::gameplaySaves()->levelName.empty()) << "the level is still on";
}

TEST_F(RevivePopupTest, RestartWithTwoLivesSpendsOneAndStartsTheLevelAnew)
{
    PopupReviveController& revive = ThreeMistakes(2);
    const ScreenController* before = ScreenManager::Instance()->activeScreen();
    revive.BtnRestartPressed();
    // Paid at the press, before any frame of the switch runs.
    EXPECT_EQ(game().livesCount, 1);
    // Read before time moves on, because the popup is destroyed during the switch and the
    // reference is then no longer valid.
    EXPECT_EQ(revive.sortingOrder(), PopupReviveController::kRestartSortingOrder) << "drawn over the switch's overlay";
    Seconds(1);
    const auto* again = dynamic_cast<ScreenGameController*>(ScreenManager::Instance()->activeScreen());
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, before);
    // The level counts as new because the restart dropped the stored one. Had it been kept, the
    // screen would have resumed it with its three mistakes.
    EXPECT_TRUE(again->newLevelStarted());
    EXPECT_EQ(SavesManager::gameplaySaves()->mistakes, 0);
    EXPECT_EQ(runtime().FindObjectsOfType<PopupReviveController>().size(), 0u);
}

TEST_F(RevivePopupTest, BackGoesHomeButKeepsTheLevelAndTheLife)
{
    ThreeMistakes(3);
    Press(Engine::KeyCode::Back);
    Seconds(1);
    EXPECT_EQ(ScreenManager::Instance()->activeScreenType(), GameScreen::Main);
    EXPECT_EQ(game().livesCount, 3);
    EXPECT_FALSE(SavesManager::gameplaySaves()->levelName.empty());
    // Leaving does not wipe the mistakes, so going home and back is no way round the revive.
    EXPECT_EQ(SavesManager::gameplaySaves()->mistakes, 3);
}

} // namespace
