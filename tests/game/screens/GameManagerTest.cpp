// The game manager's advert rules, and the start from the splash of scene 0 to the first screen.
#include "game/screens/ScreensFixture.h"

#include "engine/PendingWork.h"
#include "engine/PlayerPrefs.h"
#include "game/ads/AdsManager.h"
#include "game/device/HapticController.h"
#include "game/device/MusicController.h"
#include "game/device/SoundController.h"
#include "game/progress/TimeManager.h"
#include "game/screens/GameManager.h"
#include "game/screens/ScreenManager.h"
#include "game/screens/SplashScreenController.h"

namespace {

class GameManagerTest : public ScreensFixture {};

// Two conditions must both hold. The constant counts levels from 1 while levelIndex counts from 0,
// so a setting of 3 is first met at index 2. The rows at index 2 then vary the tutorial state
// alone.
TEST_F(GameManagerTest, InterstitialsWaitForTheLevelAndTheMistakesLesson)
{
    SetConstants({{"_intersOnLevel", 3}});
    const GameManager& manager = *GameManager::Instance();
    struct Case {
        int levelIndex;
        TutorialState state;
        bool allowed;
    };
    const Case cases[] = {
        {1, TutorialState::Completed, false}, // level 2 is below the first level with interstitials
        {2, TutorialState::Completed, true},
        {2, TutorialState::Lockers1, true},
        {2, TutorialState::Mistakes, false}, // the mistakes lesson is still to come
        {2, TutorialState::PlayButton, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelIndex);
        SCOPED_TRACE(static_cast<int>(c.state));
        game().levelIndex = c.levelIndex;
        game().tutorialState = c.state;
        EXPECT_EQ(manager.IsInterstitialsEnabled(), c.allowed);
    }
}

TEST_F(GameManagerTest, BannersComeAfterTheGuidedStepsButNeverOverAPopup)
{
    // With the threshold at the first level, index 0 already passes, so the checks up to the popup
    // depend on the tutorial state and the popup.
    SetConstants({{"_bannersOnLevel", 1}});
    const GameManager& manager = *GameManager::Instance();
    game().levelIndex = 0;
    game().tutorialState = TutorialState::Level1Step9FinishLastWord;
    EXPECT_FALSE(manager.IsBannersEnabled());
    game().tutorialState = TutorialState::PlayButton;
    EXPECT_TRUE(manager.IsBannersEnabled());
    ASSERT_NE(ScreenManager::Instance()->ShowAlert("Open", "a popup"), nullptr);
    EXPECT_FALSE(manager.IsBannersEnabled());

    SetConstants({{"_bannersOnLevel", 3}});
    // The alert must be closed first, or it would hold the banners back and hide the effect of the
    // level. Index 1 is level 2, below the threshold of 3, and index 2 meets it.
    ScreenManager::Instance()->popups().front()->Close();
    game().levelIndex = 1;
    EXPECT_FALSE(manager.IsBannersEnabled());
    game().levelIndex = 2;
    EXPECT_TRUE(manager.IsBannersEnabled());
}

TEST_F(GameManagerTest, TheStartSceneWaitsForTheAdsManagerThenTheFirstScreenFollowsTheSplash)
{
    StandInAds& ads = InstallAds();
    ads.initialising = true;
    ASSERT_EQ(AdsManager::Instance(), &ads);

    SplashScreenController::RegisterScenes(runtime(), {}, {});
    runtime().scenes().LoadScene(SplashScreenController::kStartScene);
    Seconds(0.3);
    ASSERT_TRUE(GameManager::Instance()->initialized());
    const auto* splash = runtime().FindObjectOfType<SplashScreenController>();
    ASSERT_NE(splash, nullptr);
    // Two more seconds change nothing: the game manager is ready, but the progress stays at 0.3
    // until the adverts manager is done, so time alone does not end the wait.
    Seconds(2);
    EXPECT_EQ(runtime().scenes().activeSceneIndex(), SplashScreenController::kStartScene);
    EXPECT_NEAR(splash->progress(), 0.3f, 1e-4f);

    ads.initialising = false;
    Frames(2);
    EXPECT_EQ(runtime().scenes().activeSceneIndex(), SplashScreenController::kMainScene);
    // The main scene is already active here, but no screen has been chosen while the splash is
    // still to finish.
    EXPECT_EQ(ScreenManager::Instance()->activeScreenType(), GameScreen::Undefined);

    // A player who never played goes straight to the first level.
    Seconds(2.5);
    // The splash is looked up again because the earlier pointer may refer to a destroyed object by
    // now.
    EXPECT_EQ(runtime().FindObjectOfType<SplashScreenController>(), nullptr);
    EXPECT_EQ(GameManager::Instance()->gameState(), GameState::Gameplay);
    EXPECT_EQ(ScreenManager::Instance()->activeScreenType(), GameScreen::Game);
}

// The first pass picks the main menu for a player at the Mistakes state. The state is then set
// back to the first lesson step, which would lead to gameplay if the second pass chose again.
TEST_F(GameManagerTest, APlayerWhoHasPlayedStartsOnTheMainScreenAndASecondInitializeChangesNothing)
{
    game().tutorialState = TutorialState::Mistakes;
    GameManager& manager = *GameManager::Instance();
    manager.Initialize();
    manager.InitializeGame();
    game().tutorialState = TutorialState::Level1Step1Letter1;
    manager.Initialize();
    manager.InitializeGame();
    EXPECT_EQ(manager.gameState(), GameState::MainMenu);
    // Network time was asked for; with no server answering, the device clock stays the time.
    TimeManager& time = *TimeManager::Instance();
    // Each round waits for outstanding work and then ticks, so that the runtime can take up the
    // result. The limit of 1000 rounds makes a time that never becomes ready fail the test instead
    // of hanging it.
    for (int frame = 0; frame < 1000 && !time.IsReady(); ++frame) {
        runtime().pendingWork()->WaitForAll(std::chrono::seconds(10));
        runtime().Tick();
    }
    EXPECT_TRUE(time.IsReady());
    EXPECT_EQ(TimeManager::serverTimeDelta(), 0);
}

TEST_F(GameManagerTest, AFullScreenAdvertQuietsTheGameAndTheSwitchesComeBackAfterIt)
{
    GameManager::Instance()->Initialize();
    SettingsSaves& settings = *SavesManager::settingsSaves();
    // The settings are mixed on purpose. During the advert all three controllers must be muted,
    // and afterwards each must follow its own setting, so simply unmuting everything would fail on
    // the sound.
    settings.muteMusic = false;
    settings.muteSound = true;
    settings.muteHaptic = false;
    AdsManager::OnFullscreenAdStarted.Raise(AdsType::Rewarded);
    EXPECT_TRUE(MusicController::Instance()->isMuted());
    EXPECT_TRUE(SoundController::Instance()->isMuted());
    EXPECT_TRUE(HapticController::Instance()->isMuted());
    // Nothing in this test saves explicitly, so the key is expected from the handling of the
    // advert's start.
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey(SavesManager::SAVE_DATA_KEY)) << "the saves are written first";

    AdsManager::OnFullscreenAdFinished.Raise(AdsType::Rewarded);
    EXPECT_FALSE(MusicController::Instance()->isMuted());
    EXPECT_TRUE(SoundController::Instance()->isMuted());
    EXPECT_FALSE(HapticController::Instance()->isMuted());
}

} // namespace
