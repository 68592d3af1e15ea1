// The popup stack's drawing orders, the back key's target, the alerts of the
// status codes, and screen switches behind the overlay.
#include "game/screens/ScreensFixture.h"

#include "engine/ui/Label.h"
#include "game/puzzle/BoardTheme.h"
#include "game/screens/PopupAlertMessageController.h"
#include "game/screens/PopupLevelInfoController.h"
#include "game/screens/ScreenController.h"
#include "game/screens/ScreenManager.h"
#include "game/screens/ScreensData.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Exercises the screen manager directly: its stack of open popups, the back key, the alerts and
// the switches between screens. A popup leaves the stack the moment it is closed, while its object
// lives on until the closing animation ends, so the tests check the two separately, the stack at
// once and the objects after some simulated time. A switch likewise takes place in steps behind an
// overlay, and the checks are timed to fall before and after the exchange.
class ScreenManagerTest : public ScreensFixture {
protected:
    ScreenManager& screens() { return *ScreenManager::Instance(); }

    // Listed in the order of the stack, from the lowest popup to the topmost.
    std::vector<int> Orders()
    {
        std::vector<int> orders;
        for (const PopupController* popup : screens().popups())
            orders.push_back(popup->sortingOrder());
        return orders;
    }
    // A wrong path or an object without a label gives a marker text, so the comparison fails
    // readably and no null is followed.
    static std::string Text(const PopupController& popup, const char* path)
    {
        const Engine::SceneObject* object = popup.gameObject().Find(path);
        const Engine::Label* label = object ? object->GetComponent<Engine::Label>() : nullptr;
        return label ? label->text() : std::string("<none>");
    }
};

TEST_F(ScreenManagerTest, PopupsDrawInOpeningOrderAndAreRenumberedWhenOneCloses)
{
    PopupController* first = screens().ShowAlert("One", "first");
    PopupController* second = screens().ShowAlert("Two", "second");
    PopupController* third = screens().ShowAlert("Three", "third");
    ASSERT_TRUE(first && second && third);
    // While nothing has closed, an order is 10 plus the popup's place in the stack: 11, 12, 13.
    EXPECT_EQ(Orders(), (std::vector<int>{11, 12, 13}));

    second->Close();
    // Closing renumbers the rest in steps of ten, so the two left get 10 and 20. No frame has run
    // yet, so this happens within Close itself.
    EXPECT_EQ(Orders(), (std::vector<int>{10, 20}));
    EXPECT_EQ(screens().popups().front(), first);
    EXPECT_EQ(screens().popups().back(), third);

    // The next one draws above both, though the list's length alone would put it at 13.
    screens().ShowAlert("Four", "fourth");
    // The new order is the highest one plus one, 20 + 1 = 21. Ten plus the length of the list
    // would be 13, which lies beneath the popup at 20.
    EXPECT_EQ(Orders(), (std::vector<int>{10, 20, 21}));

    // Closing twice runs the disappearance once and leaves the others alone.
    second->Close();
    // First, third and fourth remain. The second Close was still allowed to touch its popup,
    // because no frame had passed in which the object could be destroyed.
    EXPECT_EQ(screens().popups().size(), 3u);
    Seconds(1);
    // Counts the objects alive, so it also shows that the closed popup was destroyed once its
    // animation ended.
    EXPECT_EQ(runtime().FindObjectsOfType<PopupController>().size(), 3u);
}

TEST_F(ScreenManagerTest, BackClosesOnlyTheLastPopupAndOnlyWhenItAllowsIt)
{
    PopupController* below = screens().ShowAlert("Below", "closes with back");
    PopupController* top = screens().ShowAlert("Top", "does not");
    ASSERT_TRUE(below && top);
    top->SetCloseWithBack(false);
    Seconds(0.5);

    // The topmost popup refuses and the key stops there; it does not pass on to the one below,
    // which would have accepted it.
    Press(Engine::KeyCode::Back);
    EXPECT_FALSE(below->closed());
    EXPECT_FALSE(top->closed());
    EXPECT_EQ(screens().popups().size(), 2u);

    top->SetCloseWithBack(true);
    Press(Engine::KeyCode::Back);
    // Reading the closed popup is possible here because a key press runs only two frames and its
    // animation has not ended.
    EXPECT_TRUE(top->closed());
    // The one below is the target at once, while the other still animates away.
    Press(Engine::KeyCode::Back);
    EXPECT_TRUE(below->closed());
    EXPECT_FALSE(screens().hasPopupOnScreen());
}

TEST_F(ScreenManagerTest, StatusCodesBecomeTheirAlerts)
{
    struct Case {
        StatusCode code;
        // Empty for the codes that need no alert.
        std::optional<GamePopup> popup;
        const char* message;
    };
    // The last entry is a value outside the named codes, as a cast can produce; it must be ignored
    // like a success.
    const Case cases[] = {
        {StatusCode::Success, std::nullopt, ""},
        {StatusCode::Canceled, std::nullopt, ""},
        {StatusCode::NoInternet, GamePopup::NoInternet, "No internet connection, please try again later"},
        {StatusCode::NotAvailable, GamePopup::AlertMessage, "Not available at this time, please try again later"},
        {StatusCode::NotInitialized, GamePopup::AlertMessage, "Something went wrong..."},
        {StatusCode::UndefinedError, GamePopup::AlertMessage, "Something went wrong..."},
        {static_cast<StatusCode>(42), std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        // The alerts of earlier passes stay open, so the stack is compared with its size before
        // the call and not with zero.
        const std::size_t before = screens().popups().size();
        PopupController* alert = screens().ShowAlert(c.code);
        if (!c.popup) {
            EXPECT_EQ(alert, nullptr);
            EXPECT_EQ(screens().popups().size(), before);
            // There is no popup to read texts from, so the checks below would follow a null
            // pointer.
            continue;
        }
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->popupType(), *c.popup);
        EXPECT_EQ(Text(*alert, "Content/Window/Header"), "Ooops!");
        EXPECT_EQ(Text(*alert, "Content/Window/Message"), c.message);
        EXPECT_EQ(Text(*alert, "Content/Window/BtnClose/Label"), "Close");
    }
}

TEST_F(ScreenManagerTest, APopupWithoutTemplateIsNoneAndLeavesTheStackAlone)
{
    // A build without these views yet.
    ScreensData::Instance() = nlohmann::json{{"popupSettings", ""}, {"popupShop", ""}}.get<ScreensData>();
    // Confirms that the replaced data has taken effect, so that the nulls below come from the
    // missing template.
    ASSERT_FALSE(ScreenManager::HasPopupTemplate(GamePopup::Settings));
    // A caller gets null and not an exception, so the result has to be checked before use.
    EXPECT_EQ(screens().ShowSettings(false), nullptr);
    EXPECT_EQ(screens().ShowShop(), nullptr);
    EXPECT_EQ(screens().ShowCollection(), nullptr);
    EXPECT_FALSE(screens().hasPopupOnScreen());
}

TEST_F(ScreenManagerTest, LevelInfoShowsItsNumberWithOneDecimalAndClosesItselfAfterThreeSeconds)
{
    // The second decimal is rounded, not cut off, and a whole number keeps its ".0".
    EXPECT_EQ(ScreenManager::OneDecimal(63.46f), "63.5");
    EXPECT_EQ(ScreenManager::OneDecimal(82.0f), "82.0");
    auto* info = dynamic_cast<PopupLevelInfoController*>(screens().ShowLevelInfo(63.46f));
    ASSERT_NE(info, nullptr);
    // The colour is taken from the current theme, so a change of palette does not break the
    // comparison.
    EXPECT_EQ(info->text(), "Only <color=" + BoardTheme::Instance().accentInk.ToHex() +
                                ">63.5%</color> of the\nplayers solved this level\nat the first try!");
    // 174 frames, just short of three seconds; the 12 that follow reach 3.1, so the closing is
    // pinned between the two.
    Seconds(2.9);
    EXPECT_FALSE(info->closed());
    Seconds(0.2);
    EXPECT_TRUE(info->closed());
    EXPECT_FALSE(screens().hasPopupOnScreen());
}

TEST_F(ScreenManagerTest, AnAnimatedSwitchReplacesTheScreenBehindTheOverlayAndDropsThePopups)
{
    game().tutorialState = TutorialState::Completed;
    // With no screen to hide there is nothing to wait for, so the next check runs without a single
    // frame.
    screens().SwitchScreen(GameScreen::Main, true);
    // The first screen comes at once, under an overlay that fades away.
    EXPECT_EQ(screens().activeScreenType(), GameScreen::Main);
    Seconds(0.5);
    ScreenController* main = screens().activeScreen();
    PopupController* alert = screens().ShowAlert("Left", "open");
    ASSERT_TRUE(main && alert);

    screens().SwitchScreen(GameScreen::Game, true);
    // Six frames are too few for the overlay to cover the screen. Twelve more bring it to 0.3
    // seconds, by which time the exchange is done.
    Seconds(0.1);
    EXPECT_EQ(screens().activeScreen(), main) << "the old screen stays while the overlay fades in";
    Seconds(0.2);
    EXPECT_EQ(screens().activeScreenType(), GameScreen::Game);
    // The popups leave the stack together with the old screen, although nobody closed them.
    EXPECT_FALSE(screens().hasPopupOnScreen());
    Seconds(0.5);
    // Looks past the stack at the objects themselves: neither the alert nor the old screen may
    // linger once the switch is over.
    EXPECT_EQ(runtime().FindObjectsOfType<PopupController>().size(), 0u);
    EXPECT_EQ(runtime().FindObjectsOfType<ScreenController>().size(), 1u);
}

TEST_F(ScreenManagerTest, ASwitchWaitsForAFullScreenAdvertAndTheBackKeyRestsMeanwhile)
{
    // Comes first, before any screen opens and could ask for the ads manager.
    StandInAds& ads = InstallAds();
    game().tutorialState = TutorialState::Completed;
    screens().SwitchScreen(GameScreen::Main, true);
    Seconds(0.5);
    PopupController* alert = screens().ShowAlert("Open", "under the advert");
    ASSERT_NE(alert, nullptr);
    Seconds(0.5);

    ads.showing = true;
    // The popup would accept the key; it stays open only because the advert is showing.
    Press(Engine::KeyCode::Back);
    EXPECT_FALSE(alert->closed());
    screens().SwitchScreen(GameScreen::Game, true);
    // Far more than the 0.3 seconds that a switch needs otherwise, so only the advert can be
    // holding it back.
    Seconds(2);
    EXPECT_EQ(screens().activeScreenType(), GameScreen::Main);
    EXPECT_TRUE(screens().hasPopupOnScreen());

    ads.showing = false;
    // Two frames are enough, so the request made under the advert was kept and is carried out
    // without a new call and without waiting for a whole fade.
    Frames(2);
    EXPECT_EQ(screens().activeScreenType(), GameScreen::Game);
    EXPECT_FALSE(screens().hasPopupOnScreen()) << "the popups go with the old screen, unclosed";
}

} // namespace
