// The popups' own behaviour: closing by a tap outside the window, the
// level-completed page's confetti and its switch, and a hint spent from the game screen.
#include "game/screens/ScreensFixture.h"

#include "engine/PointerEvent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/ScrollView.h"
#include "game/puzzle/HintOverlay.h"
#include "game/puzzle/HintTargetCell.h"
#include "game/puzzle/Playfield.h"
#include "game/puzzle/model/LevelsLoader.h"
#include "game/screens/CameraParticles.h"
#include "game/screens/PopupCheatMenuController.h"
#include "game/screens/PopupHowToPlayController.h"
#include "game/screens/PopupLevelCompletedController.h"
#include "game/screens/PopupScaleController.h"
#include "game/screens/ScreenGameController.h"
#include "game/screens/ScreenManager.h"
#include "game/ui/ButtonExt.h"

namespace {

// Opens popups through the screen manager, acts on them by queued pointer events or by calling
// their button handlers, and checks the popup, the saves and the manager afterwards. Effects that
// come by animation are given simulated time before they are read, while some checks run straight
// after a call to show that its effect is immediate. The manager and the saves live as long as the
// runtime of one test, so state set in one step, such as a setting or the active screen, carries
// over to the next step of that test.
class PopupsTest : public ScreensFixture {
protected:
    void Pointer(Engine::PointerEvent::Type type, Engine::Vector2 world)
    {
        runtime().input().QueuePointer({type, world});
        Frames(1);
    }
};

TEST_F(PopupsTest, ATapOutsideTheWindowClosesItButAPressThatBeganOnTheWindowDoesNot)
{
    // The cast gives access to the window and would yield null for any other kind of popup, which
    // the assertion below catches.
    auto* popup = dynamic_cast<PopupScaleController*>(ScreenManager::Instance()->ShowMoreLives(false));
    ASSERT_NE(popup, nullptr);
    // Lets the popup finish appearing, so that the window's position is read where it comes to
    // rest.
    Seconds(0.6);
    const Engine::Vector2 window = popup->popupWindow()->position();
    // Shares the window's x, so the height alone puts the point outside.
    const Engine::Vector2 outside{window.x, 20.0f};

    // The finger goes down on the window, slides off and lifts outside. Where the press began
    // decides, so a drag that slips off the window does not close it.
    Pointer(Engine::PointerEvent::Type::Down, window);
    Pointer(Engine::PointerEvent::Type::Move, outside);
    Pointer(Engine::PointerEvent::Type::Up, outside);
    EXPECT_FALSE(popup->closed());

    // Lifts at the same point as before, but this time the press began there too.
    Pointer(Engine::PointerEvent::Type::Down, outside);
    Pointer(Engine::PointerEvent::Type::Up, outside);
    EXPECT_TRUE(popup->closed());
}

TEST_F(PopupsTest, TheLevelCompletedPageThrowsConfettiUnlessTurnedOffOrWithLessMotionAndNextLeavesForTheMainScreen)
{
    const auto level = LevelsLoader::Instance()->LevelDataForLevelWithIndex(0, -1);
    ASSERT_TRUE(level.has_value());
    game().tutorialState = TutorialState::Completed;
    // The first pass completes the level over the game screen. Each pass ends on the main screen,
    // so the later ones open the page over that.
    ScreenManager::Instance()->SwitchScreen(GameScreen::Game, true);
    Seconds(0.5);
    const struct {
        bool vfxOff;
        bool lessMotion;
    } cases[] = {{false, false}, {true, false}, {false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "vfx off " << c.vfxOff << ", less motion " << c.lessMotion);
        // Both switches are set on every pass, so no case inherits a value from the one before,
        // and the last case leaves the effects turned on.
        PopupCheatMenuController::SetVfxDisabled(c.vfxOff);
        SavesManager::settingsSaves()->reduceMotion = c.lessMotion;
        auto* page = dynamic_cast<PopupLevelCompletedController*>(ScreenManager::Instance()->ShowLevelCompleted(*level, 75));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->header(), "Level 1");
        Seconds(0.2);
        ASSERT_NE(page->particles(), nullptr);
        // An empty list would let the loop below pass without checking a single emitter.
        ASSERT_FALSE(page->particles()->particleSystems().empty());
        for (const Engine::ParticleSystem* emitter : page->particles()->particleSystems())
            EXPECT_EQ(emitter->isPlaying(), !c.vfxOff && !c.lessMotion);

        // Kept only to compare addresses; the screen behind it is replaced by the switch and must
        // not be read through this pointer later.
        const ScreenController* before = ScreenManager::Instance()->activeScreen();
        page->Close();
        // Closing again while the switch is under way must not start another; the count of one
        // screen object at the end of the pass would show a second one.
        page->Close(); // one switch only
        Seconds(0.6);
        EXPECT_NE(ScreenManager::Instance()->activeScreen(), before);
        EXPECT_EQ(ScreenManager::Instance()->activeScreenType(), GameScreen::Main);
        EXPECT_FALSE(ScreenManager::Instance()->hasPopupOnScreen());
        EXPECT_EQ(runtime().FindObjectsOfType<ScreenController>().size(), 1u);
    }
}

TEST_F(PopupsTest, WithLessMotionTheRulesNextPageFadesInWhereThePagesStand)
{
    SavesManager::settingsSaves()->reduceMotion = true;
    auto* rules = dynamic_cast<PopupHowToPlayController*>(ScreenManager::Instance()->ShowHowToPlay());
    ASSERT_NE(rules, nullptr);
    Seconds(0.5);
    const Engine::ScrollView& pager = *rules->gameObject().GetComponentInChildren<Engine::ScrollView>();
    rules->BtnNextPressed();
    Frames(1);
    // With four evenly spaced pages the positions are 0, 1/3, 2/3 and 1, so a third is the second
    // page. It is reached after a single frame, without scrolling.
    EXPECT_FLOAT_EQ(pager.normalizedPosition().x, 1.0f / 3.0f) << "the second page at once";
    // The fade sits on the pager's content, so the pages fade as one group.
    const Engine::FadeGroup* fade = pager.content()->gameObject().GetComponent<Engine::FadeGroup>();
    ASSERT_NE(fade, nullptr);
    EXPECT_LT(fade->alpha(), 0.5f);
    // The button rests during the fade, which keeps a quick second press from skipping on before
    // the page is seen.
    EXPECT_FALSE(rules->nextInteractable()) << "while it fades in";
    Seconds(0.4);
    EXPECT_FLOAT_EQ(fade->alpha(), 1.0f);
    // Pages count from zero, so 1 is the second.
    EXPECT_EQ(rules->currentPage(), 1);
    EXPECT_TRUE(rules->nextInteractable());
}

TEST_F(PopupsTest, AHintSpentSolvesTheChosenCellAndTheBadgeCountsDown)
{
    game().tutorialState = TutorialState::Completed;
    game().levelIndex = 2;
    game().hintsCount = 3;
    ScreenManager::Instance()->SwitchScreen(GameScreen::Game, true);
    // Gives the switch and the keyboard's entrance time to finish, as the hint button comes in
    // with the keyboard.
    Seconds(0.8);
    auto* screen = dynamic_cast<ScreenGameController*>(ScreenManager::Instance()->activeScreen());
    ASSERT_NE(screen, nullptr);
    ButtonExt& hint = *screen->btnUseHint();
    ASSERT_TRUE(hint.gameObject().activeInHierarchy()) << "in with the keyboard";

    // Using a hint takes two steps: this press shows the overlay with the cells that may be
    // chosen, and pressing one of them solves it.
    screen->BtnUseHintPressed();
    Seconds(0.5);
    HintOverlay* overlay = screen->gameObject().GetComponentInChildren<HintOverlay>();
    ASSERT_TRUE(overlay && overlay->shown());
    ASSERT_FALSE(overlay->cells().empty());
    const HintTargetCell& target = *overlay->cells().front();
    // Cells are stored row by row. With ten letters in a row, i = 2 and j = 3 would give 2 * 10 +
    // 3 = 23. The index is worked out before the press, so the target is not needed afterwards.
    const int cell = target.i() * screen->playfield()->model().lettersInRow() + target.j();
    screen->BtnHintTargetPressed(target);
    Seconds(0.5);
    EXPECT_EQ(game().hintsCount, 2);
    EXPECT_TRUE(screen->playfield()->model().cells()[static_cast<std::size_t>(cell)].solved());
    // The save has to agree with the model, because a resumed level is restored from the save.
    EXPECT_EQ(SavesManager::gameplaySaves()->cellsStates[static_cast<std::size_t>(cell)], 1);
    ASSERT_NE(hint.badge(), nullptr);
    EXPECT_TRUE(hint.badge()->activeSelf());

    // Without hints the button asks for a video, which this build cannot show.
    game().hintsCount = 0;
    // The count was written straight into the saves, so the event is raised by hand to tell the
    // button. The badge is checked without a frame in between, as it answers within the raise.
    GameSaves::OnHintsCountChanged.Raise();
    EXPECT_FALSE(hint.badge()->activeSelf());
    screen->BtnUseHintPressed();
    EXPECT_TRUE(ScreenManager::Instance()->IsPopupOnScreen(GamePopup::AlertMessage));
    // A failed request for a video neither grants a hint nor takes the count below zero.
    EXPECT_EQ(game().hintsCount, 0);
}

} // namespace
