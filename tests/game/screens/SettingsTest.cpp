// The settings popup: the rows a device offers, the switches and what they
// turn, the reminders' permission, and the level actions.
#include "game/screens/ScreensFixture.h"

#include "engine/di/DiContainer.h"
#include "game/device/HapticController.h"
#include "game/device/NotificationsManager.h"
#include "game/device/SoundController.h"
#include "game/screens/PopupSettingsController.h"
#include "game/screens/ScreenManager.h"
#include "game/ui/ReducedMotion.h"
#include "game/ui/SwitcherController.h"
#include "platform/IBrowser.h"
#include "support/FakeNetworkReachability.h"
#include "support/InstallFakeVibrator.h"
#include "support/ScriptedNotifications.h"

namespace {

using PermissionStatus = Platform::INotificationService::PermissionStatus;

// A browser that opens nothing. It keeps each address in call order and reports success, so a test
// can compare the whole list afterwards.
class RecordingBrowser final : public Platform::IBrowser {
public:
    bool OpenUrl(const std::string& address) override
    {
        opened.push_back(address);
        return true;
    }
    std::vector<std::string> opened;
};

// Puts fakes for the network, the browser, the vibrator and the notification service in place
// before a popup is opened. _services is declared after the fakes bound into it, so it is
// destroyed before them.
class SettingsTest : public ScreensFixture {
protected:
    void SetUp() override
    {
        // The base goes first because the vibrator is installed into the runtime it sets up.
        ScreensFixture::SetUp();
        vibrator = &InstallFakeVibrator(runtime());
        _services.Bind<Platform::INetworkReachability>().FromInstance(network);
        _services.Bind<Platform::IBrowser>().FromInstance(browser);
        Engine::DiContainer::SetApplication(&_services);
        notifications = NotificationsManager::Instance();
        // The scripted service is handed over before Initialize, so the manager starts on it and
        // its first reading of the permission is the test's.
        notifications->UseService(system);
        notifications->Initialize();
        HapticController::Instance()->Initialize();
    }
    // Shows the popup and runs 0.6 s, so a test starts on one that has settled. A missing popup
    // throws because the ASSERT macros need a function returning void, and this one returns a
    // reference.
    PopupSettingsController& Open(bool fromLevel)
    {
        auto* popup = dynamic_cast<PopupSettingsController*>(ScreenManager::Instance()->ShowSettings(fromLevel));
        if (!popup)
            throw std::runtime_error("no settings popup");
        Seconds(0.6);
        return *popup;
    }
    SettingsSaves& settings() { return *SavesManager::settingsSaves(); }

    FakeVibrator* vibrator = nullptr;
    FakeNetworkReachability network;
    RecordingBrowser browser;
    // Shared with the manager through UseService. The test keeps its own handle to script the
    // answer and to count the requests.
    std::shared_ptr<ScriptedNotifications> system = std::make_shared<ScriptedNotifications>();
    NotificationsManager* notifications = nullptr;

private:
    Engine::DiContainer _services;
};

TEST_F(SettingsTest, SoundAndHapticsSwitchTheirControllersAndOnlyTurningHapticsOnIsFelt)
{
    PopupSettingsController& popup = Open(false);
    EXPECT_FALSE(popup.actionButtonsShown());
    EXPECT_FALSE(popup.musicRowShown());
    EXPECT_TRUE(popup.hapticRowShown()) << "the device vibrates";
    // The save holds a mute and the switch shows its opposite. Everything below is written against
    // this starting value: if sound was on, one press must give muteSound true and a switch that
    // is off.
    const bool soundOn = !settings().muteSound;
    EXPECT_EQ(popup.soundSwitcher()->state(), soundOn);

    popup.BtnSoundPressed();
    EXPECT_EQ(settings().muteSound, soundOn);
    EXPECT_EQ(SoundController::Instance()->isMuted(), soundOn);
    EXPECT_EQ(popup.soundSwitcher()->state(), !soundOn);

    // The haptic half relies on starting unmuted. The first press must then add no vibrator call
    // and the second exactly one.
    ASSERT_FALSE(settings().muteHaptic);
    popup.BtnHapticPressed();
    EXPECT_TRUE(settings().muteHaptic);
    EXPECT_TRUE(HapticController::Instance()->isMuted());
    EXPECT_TRUE(vibrator->calls.empty()) << "turned off: nothing is felt";
    popup.BtnHapticPressed();
    EXPECT_FALSE(settings().muteHaptic);
    EXPECT_EQ(vibrator->calls.size(), 1u) << "turned on: the success haptic";
    EXPECT_TRUE(popup.hapticSwitcher()->state());
}

TEST_F(SettingsTest, RemindersAskForThePermissionFirstAndThenSwitch)
{
    // The switch needs both an allowed permission and no mute. Here the mute is already off, so
    // only the permission holds it back, and the first press asks for it without touching the
    // save.
    PopupSettingsController& popup = Open(false);
    EXPECT_FALSE(popup.notificationsSwitcher()->state()) << "not allowed yet";
    popup.BtnNotificationsPressed();
    EXPECT_EQ(system->requests, 1);
    EXPECT_FALSE(settings().muteNotifications);
    EXPECT_FALSE(popup.notificationsSwitcher()->state());

    system->Answer(PermissionStatus::Allowed);
    // Losing and regaining the focus imitates the player coming back from a system dialog. The
    // second that follows gives the manager time to notice the answer and the popup time to
    // redraw.
    runtime().application().SetFocus(false);
    runtime().application().SetFocus(true);
    Seconds(1.0);
    EXPECT_TRUE(popup.notificationsSwitcher()->state()) << "redrawn when the manager reports";

    // With the permission given, the same button works on the mute instead. The request count
    // stays at 1, so the player is not asked again.
    popup.BtnNotificationsPressed();
    EXPECT_TRUE(settings().muteNotifications);
    EXPECT_FALSE(popup.notificationsSwitcher()->state());
    EXPECT_EQ(system->requests, 1);
}

TEST_F(SettingsTest, ReduceMotionShowsTheStoredSwitchAndFlipsIt)
{
    // Stored before the popup opens, so the first expectation is about what the popup reads from
    // the save and not about a press.
    settings().reduceMotion = true;
    PopupSettingsController& popup = Open(false);
    EXPECT_TRUE(popup.reduceMotionSwitcher()->state()) << "on means less motion, unlike the mutes";
    popup.BtnReduceMotionPressed();
    EXPECT_FALSE(settings().reduceMotion);
    // ReducedMotion::On() is checked beside the save because the rest of the interface asks it, so
    // a flip must reach it at once and without reopening the popup.
    EXPECT_FALSE(ReducedMotion::On());
    EXPECT_FALSE(popup.reduceMotionSwitcher()->state());
    popup.BtnReduceMotionPressed();
    EXPECT_TRUE(ReducedMotion::On());
    EXPECT_TRUE(popup.reduceMotionSwitcher()->state());
}

TEST_F(SettingsTest, PagesOpenOnlineAndTheNoInternetAlertShowsOffline)
{
    PopupSettingsController& popup = Open(false);
    popup.BtnTermsPressed();
    popup.BtnContactUsPressed();
    popup.BtnRateUsPressed();
    EXPECT_EQ(browser.opened, (std::vector<std::string>{"https://glyphica.game/terms", "https://glyphica.game/contact",
                                                        "https://play.google.com/store/apps/details?id=com.glyphica.game"}));
    // The popup stays open while the network goes away, so reachability has to be asked at the
    // press and not remembered from the opening. The list staying at three shows that the alert
    // replaces the page.
    network.reachability = Platform::INetworkReachability::Reachability::NotReachable;
    popup.BtnTermsPressed();
    EXPECT_EQ(browser.opened.size(), 3u);
    EXPECT_TRUE(ScreenManager::Instance()->IsPopupOnScreen(GamePopup::NoInternet));
}

// The last life is not enough for a restart. The press puts the lives popup up, while the settings
// stay open and neither the lives nor the attempts change.
TEST_F(SettingsTest, RestartWithOneLifeAsksForLivesAndLeavesTheLevel)
{
    ScreenManager::Instance()->SwitchScreen(GameScreen::Game, false);
    Seconds(1.0);
    // Set after the game screen has had its second to come up, so nothing done on entering the
    // level can disturb the count.
    game().livesCount = 1;
    const int attempts = game().attemptsNumber;
    PopupSettingsController& popup = Open(true);
    EXPECT_TRUE(popup.actionButtonsShown());
    popup.BtnRestartPressed();
    EXPECT_TRUE(ScreenManager::Instance()->IsPopupOnScreen(GamePopup::MoreLives));
    EXPECT_FALSE(popup.closed());
    EXPECT_EQ(game().livesCount, 1);
    EXPECT_EQ(game().attemptsNumber, attempts);
}

TEST_F(SettingsTest, RestartSpendsALifeAndStartsTheLevelAgain)
{
    ScreenManager::Instance()->SwitchScreen(GameScreen::Game, false);
    Seconds(1.0);
    game().livesCount = 3;
    PopupSettingsController& popup = Open(true);
    popup.BtnRestartPressed();
    EXPECT_TRUE(popup.closed());
    // The closing popup moves to its own sorting order for the restart, which is checked before
    // any further frame runs.
    EXPECT_EQ(popup.sortingOrder(), PopupSettingsController::kRestartSortingOrder);
    EXPECT_EQ(game().livesCount, 2);
    // Taken straight after the press, while the old screen is still the active one. Later it is
    // only compared and not followed, since that screen may be gone by then.
    const ScreenController* before = ScreenManager::Instance()->activeScreen();
    Seconds(1.0);
    EXPECT_NE(ScreenManager::Instance()->activeScreen(), before) << "a fresh game screen";
    EXPECT_EQ(ScreenManager::Instance()->activeScreenType(), GameScreen::Game);
}

} // namespace
