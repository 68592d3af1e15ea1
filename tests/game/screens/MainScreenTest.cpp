// The main screen: the play button's labels, the header's lives and timer, the
// day's ring filling into an IQ rise, and the more-lives offer without lives.
#include "game/screens/ScreensFixture.h"

#include "engine/ui/Label.h"
#include "game/progress/ProgressTestBase.h"
#include "game/puzzle/model/LevelsLoader.h"
#include "game/screens/ScreenMainController.h"
#include "game/screens/ScreenManager.h"
#include "game/screens/UserProgressController.h"
#include "game/ui/ButtonExt.h"
#include "game/ui/TextLocalizable.h"

namespace {

// Drives the main screen through the screen manager on simulated frames and reads back what it
// shows. The tests write the saves or constants they need and then call OpenMain, because the
// screen draws its first picture from them as it opens. Two clocks are in play: running frames
// moves the animations, while a test moves the countdown to the next life by adding seconds to the
// fake device clock. A reference taken from one OpenMain must not be used after the next, which
// replaces the screen.
class MainScreenTest : public ScreensFixture {
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        // Has to follow the base SetUp, which creates the runtime that this call is given.
        TimeManager::UseDeviceClock(runtime(), deviceClock);
        game().tutorialState = TutorialState::Completed;
    }

    // Throws when the screen is unusable, because a fatal gtest assertion needs a function
    // returning void and this one returns a reference.
    ScreenMainController& OpenMain()
    {
        ScreenManager& screens = *ScreenManager::Instance();
        // From another screen the switch first fades its overlay in.
        const bool replacing = screens.activeScreen() != nullptr;
        // Whether a screen was there is read before this call, since the first switch fills
        // activeScreen at once and the answer would then be true every time.
        screens.SwitchScreen(GameScreen::Main, true);
        if (replacing)
            Frames(13);
        Frames(1);
        auto* main = dynamic_cast<ScreenMainController*>(ScreenManager::Instance()->activeScreen());
        if (!main || !main->userProgress() || !main->btnStart())
            throw std::runtime_error("no main screen");
        return *main;
    }
    static std::vector<std::string> Labels(const ScreenMainController& main)
    {
        std::vector<std::string> texts;
        for (const TextLocalizable* label : main.btnStart()->labels())
            texts.push_back(label->text());
        return texts;
    }

    // Declared before the reference below, which is bound by dereferencing it; members are
    // initialised in the order of declaration.
    std::shared_ptr<FakeDeviceClock> deviceClock = std::make_shared<FakeDeviceClock>();
    FakeDeviceClock& clock = *deviceClock;
};

TEST_F(MainScreenTest, ThePlayButtonNamesTheNextLevelOrSaysThereAreNoMore)
{
    // The saved index counts from zero and the label from one, so 4 reads as "Level 5".
    game().levelIndex = 4;
    EXPECT_EQ(Labels(OpenMain()), (std::vector<std::string>{"Start", "Level 5"}));

    // A saved level name with cell states marks a level in progress, which turns "Start" into
    // "Continue".
    SavesManager::gameplaySaves()->levelName = "level_005";
    SavesManager::gameplaySaves()->cellsStates = {0, 1};
    EXPECT_EQ(Labels(OpenMain()), (std::vector<std::string>{"Continue", "Level 5"}));

    // An index equal to the count is one past the last level. The saved level is cleared as well,
    // so that no unfinished one is left to continue.
    game().levelIndex = LevelsLoader::Instance()->levelsCount();
    SavesManager::gameplaySaves()->ClearLevelData();
    ScreenMainController& last = OpenMain();
    EXPECT_EQ(Labels(last), (std::vector<std::string>{"New Levels", "Coming soon"}));
    EXPECT_EQ(last.btnStart()->state(), ButtonExtState::Disabled);
}

TEST_F(MainScreenTest, TheHeaderCountsDownToTheNextLifeAndSaysFullAtTheCap)
{
    game().livesCount = 3;
    // 100 of the 1800 seconds between lives have passed, so 1700 remain, shown as 28:20.
    game().liveAddTimestamp = static_cast<std::int32_t>(clock.utc.load()) - 100;
    const UserProgressController& header = *OpenMain().userProgress();
    EXPECT_EQ(header.livesText(), "3");
    EXPECT_EQ(header.timerText(), "28:20");

    // 100 + 1700 seconds complete the 1800, so the fourth life arrives and a full 30:00 starts
    // again. The frames that follow let the header catch up with the moved clock.
    clock.utc += 1700;
    Seconds(0.1);
    EXPECT_EQ(header.livesText(), "4") << "a life comes back on the header's clock";
    EXPECT_EQ(header.timerText(), "30:00");

    // Another whole cooldown gives the fifth life; that is the cap, so there is nothing left to
    // count.
    clock.utc += 1800;
    Seconds(0.1);
    EXPECT_EQ(header.livesText(), "5");
    EXPECT_EQ(header.timerText(), "FULL");
}

TEST_F(MainScreenTest, TheSecondLevelOfADayFillsTheRingAndTheIqRisesOnce)
{
    SetConstants({{"_levelsToNextIq", 2}});
    game().lastUserIQLevel = 100;
    game().dailyLevels = 2;
    // With two levels to a rise, the ring starts at (2 - 1) / 2 = 0.5 and fills to 2 / 2 = 1.
    game().dailyLevelsIncrement = 1; // the level just completed
    ScreenMainController& main = OpenMain();
    const UserProgressController& header = *main.userProgress();
    EXPECT_FLOAT_EQ(header.ringValue(), 0.5f) << "drawn as it was before the level";
    EXPECT_EQ(header.userIq(), 100);

    Seconds(1);
    EXPECT_FLOAT_EQ(header.ringValue(), 1.0f);
    EXPECT_EQ(header.userIq(), 101);
    EXPECT_EQ(game().lastUserIQLevel, 101);
    // The increment is used up once shown. Were it kept, the next opening would play the same rise
    // again.
    EXPECT_EQ(game().dailyLevelsIncrement, 0);

    // Back on the main screen later: no second rise.
    const UserProgressController& again = *OpenMain().userProgress();
    Seconds(1);
    EXPECT_EQ(again.userIq(), 101);
    EXPECT_FLOAT_EQ(again.ringValue(), 1.0f);
}

// The rise as it shows, the moment the number changes: a pop and a burst, or with less motion a fade.
TEST_F(MainScreenTest, TheRisenIqPopsWithABurstOrWithLessMotionFadesIn)
{
    SetConstants({{"_levelsToNextIq", 2}});
    for (const bool lessMotion : {false, true}) {
        SCOPED_TRACE(lessMotion);
        SavesManager::settingsSaves()->reduceMotion = lessMotion;
        // The second pass starts one point higher, where the first pass left the IQ.
        game().lastUserIQLevel = 100 + (lessMotion ? 1 : 0);
        game().userIqIncrement = lessMotion ? 1 : 0;
        game().dailyLevels = 2;
        game().dailyLevelsIncrement = 1;
        const UserProgressController& header = *OpenMain().userProgress();
        const int risen = header.userIq() + 1;
        // Steps frame by frame, for two seconds at most, and stops on the frame where the number
        // changes, as the pop and the fade are strongest there and soon gone.
        for (int frame = 0; frame < 120 && header.userIq() != risen; ++frame)
            Frames(1);
        ASSERT_EQ(header.userIq(), risen);
        const Engine::SceneObject& iq = *header.gameObject().Find("Iq");
        const Engine::Label& label = *iq.Find("Ring/Label")->GetComponent<Engine::Label>();
        EXPECT_EQ(iq.Find("Ring")->rectTransform().localScale().x > 1.5f, !lessMotion) << "the pop";
        EXPECT_EQ(iq.Find("Burst")->activeSelf(), !lessMotion) << "the burst";
        EXPECT_EQ(label.alpha() < 0.5f, lessMotion) << "the fade";
        // Both variants must settle in the same resting state, fully opaque and at normal scale.
        Seconds(1);
        EXPECT_FLOAT_EQ(label.alpha(), 1.0f);
        EXPECT_FLOAT_EQ(iq.Find("Ring")->rectTransform().localScale().x, 1.0f);
    }
}

TEST_F(MainScreenTest, WithoutLivesThePlayButtonOffersMoreLivesAndStays)
{
    game().livesCount = 0;
    // Stamped with the present moment, so no part of a cooldown has run and the count stays at
    // zero.
    game().liveAddTimestamp = static_cast<std::int32_t>(clock.utc.load());
    ScreenMainController& main = OpenMain();
    Seconds(0.5);
    main.BtnStartPressed();
    // Long enough for a switch to have replaced the screen, so still being on Main shows that none
    // began.
    Seconds(1);
    EXPECT_EQ(ScreenManager::Instance()->activeScreenType(), GameScreen::Main);
    EXPECT_TRUE(ScreenManager::Instance()->IsPopupOnScreen(GamePopup::MoreLives));
}

} // namespace
