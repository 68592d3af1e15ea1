/*
 * Exercises NotificationsManager twice, first on a scripted service and then on the desktop
 * service over a private session bus. A launch creates the manager, hands it a service and
 * initialises it, after which it registers channels, posts and cancels notifications and runs the
 * permission flow. Pending ids and the registration state are kept in PlayerPrefs, so the first
 * fixture binds a store before a manager exists. Permission, focus changes and elapsed frames
 * drive the flow, and the order of its events is recorded in a list.
 */
#include "game/device/NotificationsManager.h"

#include "engine/PlayerPrefs.h"
#include "engine/PreferenceStore.h"
#include "engine/Runtime.h"
#include "platform/DesktopNotifications.h"
#include "support/FakeNotificationService.h"
#include "support/FrameLoop.h"
#include "support/LogCapture.h"
#include "support/PrivateSessionBus.h"
#include "support/ScriptedNotifications.h"

#include <gmock/gmock.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using Platform::INotificationService;
using PermissionStatus = INotificationService::PermissionStatus;
using State = NotificationsManager::NotificationsRegistrationState;
using testing::ElementsAre;

// Preference key that holds the pending notification's id for the default channel, the one named
// by an empty string. A named channel adds its own suffix, as in ".daily".
constexpr const char* kDefaultNotificationKey = "com.glyphica.game.notification";

class NotificationsManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The store has to be bound before a manager is launched, because the manager keeps its
        // ids and registration state in these preferences.
        Engine::PlayerPrefs::Use(*runtime, _store);
        _listeners.push_back(NotificationsManager::OnNotificationPopupOpened.Subscribe([this] { events.push_back("popup opened"); }));
        _listeners.push_back(NotificationsManager::OnNotificationPopupClosed.Subscribe([this] { events.push_back("popup closed"); }));
        _listeners.push_back(NotificationsManager::OnNotificationsStateChanged.Subscribe([this] { events.push_back("state changed"); }));
    }
    void TearDown() override
    {
        // Subscriptions go before the runtime, so that nothing raised during its teardown reaches
        // handlers that write to this fixture.
        _listeners.clear();
        runtime.reset();
    }

    // A manager as a new launch makes it, on the scripted service.
    NotificationsManager& Launch(std::vector<NotificationsManager::Channel> channels = {})
    {
        auto& manager = runtime->CreateObject("NotificationsManager").AddComponent<NotificationsManager>();
        // The service must be in place before Initialize, which registers the channels on it.
        manager.UseService(system);
        manager.Initialize(channels);
        return manager;
    }

    void Focus(bool focused) { runtime->application().SetFocus(focused); }

    // Held by the fixture and not by the runtime, so a test can replace the runtime and bind the
    // same preferences again, as a second launch of the game would.
    std::shared_ptr<Engine::PreferenceStore> _store = Engine::PreferenceStore::InMemory();
    std::unique_ptr<Engine::Runtime> runtime = std::make_unique<Engine::Runtime>();
    FrameLoop frames{*runtime};
    std::shared_ptr<ScriptedNotifications> system = std::make_shared<ScriptedNotifications>();
    std::vector<std::string> events;

private:
    std::vector<Engine::Subscription> _listeners;
};

TEST_F(NotificationsManagerTest, TheChannelsAreRegisteredOnceUnderTheApplicationsName)
{
    // An empty channel list still registers one default channel. The second Initialize is ignored,
    // so "daily" does not appear on this manager.
    NotificationsManager& manager = Launch();
    manager.Initialize({{"daily", "Daily", "Daily quotes"}});
    ASSERT_EQ(system->channels.size(), 1u);
    EXPECT_EQ(system->channels[0].id, "com.glyphica.game.channel");
    EXPECT_EQ(system->channels[0].name, "Default");
    EXPECT_EQ(system->channels[0].description, "Generic notifications");
    EXPECT_EQ(system->channels[0].importance, INotificationService::Importance::High);

    // A new manager registers its own list. Given a named channel, it adds no default one beside
    // it, and the name becomes a suffix of the channel id.
    system->channels.clear();
    Launch({{"daily", "Daily", "Daily quotes"}});
    ASSERT_EQ(system->channels.size(), 1u);
    EXPECT_EQ(system->channels[0].id, "com.glyphica.game.channel.daily");
    EXPECT_EQ(NotificationsManager::NotificationIdKey("daily"), "com.glyphica.game.notification.daily");
}

TEST_F(NotificationsManagerTest, EachChannelKeepsOnePendingNotification)
{
    system->permission = PermissionStatus::Allowed;
    NotificationsManager& manager = Launch();
    // Taken before scheduling, so the measured delay cannot fall below the 30 seconds asked for.
    // The upper bound of 40 leaves room for a slow machine.
    const auto before = std::chrono::system_clock::now();
    manager.ScheduleNotification("Come back", "A quote waits", 60, "");
    manager.ScheduleNotification("Lives full", "Play on", 30, "");
    ASSERT_EQ(system->sent.size(), 2u);
    // Ids start at 100 and are not reused: the second notification withdraws 100 and is posted as
    // 101.
    EXPECT_THAT(system->cancelled, ElementsAre(100));
    EXPECT_EQ(manager.NotificationId(""), 101);
    const INotificationService::Notification& second = system->sent[1].notification;
    EXPECT_EQ(second.title, "Lives full");
    EXPECT_EQ(second.text, "Play on");
    EXPECT_EQ(second.smallIcon, "icon_0");
    EXPECT_EQ(system->sent[1].channel, "com.glyphica.game.channel");
    const auto delay = std::chrono::duration<double>(second.fireTime - before).count();
    EXPECT_GE(delay, 30.0);
    EXPECT_LT(delay, 40.0);

    // Rescheduling withdraws 101 and posts 102. The cancel that follows withdraws 102 and erases
    // the stored id, which is how the last cancel knows that nothing is pending.
    manager.RescheduleNotification("Again", "Later", 10, "");
    EXPECT_THAT(system->cancelled, ElementsAre(100, 101));
    manager.CancelNotification("");
    EXPECT_THAT(system->cancelled, ElementsAre(100, 101, 102));
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(kDefaultNotificationKey));
    manager.CancelNotification(""); // nothing pending: nothing happens
    EXPECT_EQ(system->cancelled.size(), 3u);
}

TEST_F(NotificationsManagerTest, NothingIsPostedBeforeInitialiseWithoutPermissionOrWithoutADelay)
{
    auto& uninitialised = runtime->CreateObject("Early").AddComponent<NotificationsManager>();
    uninitialised.UseService(system);
    // Permission is granted up front, so only the missing Initialize can explain why nothing is
    // sent or requested.
    system->permission = PermissionStatus::Allowed;
    uninitialised.ScheduleNotification("t", "x", 10, "");
    uninitialised.EnableNotifications();
    EXPECT_TRUE(system->sent.empty());
    EXPECT_EQ(system->requests, 0);

    NotificationsManager& manager = Launch();
    // These delays are refused although permission is granted. The next call has a valid delay and
    // no permission, so each condition is tested by itself.
    for (const float delay : {0.0f, -5.0f})
        manager.ScheduleNotification("t", "x", delay, "");
    system->permission = PermissionStatus::Denied;
    manager.ScheduleNotification("t", "x", 10, "");
    EXPECT_TRUE(system->sent.empty());
    EXPECT_FALSE(manager.notificationsEnabled());
}

TEST_F(NotificationsManagerTest, CancellingAllCancelsEveryChannelsPendingOne)
{
    system->permission = PermissionStatus::Allowed;
    NotificationsManager& manager = Launch({{"a", "A", ""}, {"b", "B", ""}});
    manager.ScheduleNotification("t", "x", 10, "a");
    manager.ScheduleNotification("t", "x", 10, "b");
    manager.CancelAllNotifications();
    // The channels draw their ids from one counter, 100 for "a" and 101 for "b", so an id names a
    // single notification across channels.
    EXPECT_THAT(system->cancelled, ElementsAre(100, 101));
    EXPECT_FALSE(manager.NotificationIdExists("a"));
    EXPECT_FALSE(manager.NotificationIdExists("b"));
}

TEST_F(NotificationsManagerTest, TheDialogIsAskedForOnceThenTheSettingsPageOpens)
{
    NotificationsManager& manager = Launch();
    EXPECT_EQ(manager.registrationState(), State::Undefined);
    // With no request made so far, this one asks the system, and the popup is announced before any
    // answer arrives.
    manager.EnableNotifications();
    EXPECT_EQ(manager.registrationState(), State::InProgress);
    EXPECT_EQ(system->requests, 1);
    EXPECT_THAT(events, ElementsAre("popup opened"));

    // The answer alone does not close the popup in this flow: "popup closed" is expected once the
    // focus has returned.
    Focus(false); // the dialog is up
    frames.Advance(1.0);
    system->Answer(PermissionStatus::Allowed);
    frames.Frame();
    Focus(true);
    EXPECT_THAT(events, ElementsAre("popup opened", "popup closed"));
    // The state settles a little after the focus returns. It is still in progress at 0.4 seconds
    // and processed by 0.4 + 0.15 = 0.55, so the wait lies between the two.
    frames.Advance(0.4);
    EXPECT_EQ(manager.registrationState(), State::InProgress);
    frames.Advance(0.15);
    EXPECT_EQ(manager.registrationState(), State::Processed);
    EXPECT_THAT(events, ElementsAre("popup opened", "popup closed", "state changed"));
    EXPECT_TRUE(manager.notificationsEnabled());

    manager.RegisterForNotifications(); // only ever from a fresh installation
    EXPECT_EQ(system->requests, 1);
    // Once the dialog has been answered, enabling leads to the settings page instead. No popup
    // events are raised, but the return of the focus ends the flow with the same short wait and
    // another state change.
    manager.EnableNotifications();
    EXPECT_EQ(system->settingsOpened, 1);
    EXPECT_EQ(manager.registrationState(), State::InProgress);
    Focus(false);
    Focus(true);
    frames.Advance(0.55);
    EXPECT_EQ(manager.registrationState(), State::Processed);
    EXPECT_THAT(events, ElementsAre("popup opened", "popup closed", "state changed", "state changed"));
    EXPECT_EQ(system->requests, 1);
}

// A desktop shows no dialog and has no settings page: nothing takes the focus away to hand it back.
TEST_F(NotificationsManagerTest, WithoutADialogOrASettingsPageTheFlowStillEnds)
{
    system->hasSettingsPage = false;
    NotificationsManager& manager = Launch();
    manager.EnableNotifications();
    // No focus change follows this answer, so the flow has to close the popup and settle through
    // the passing frames alone.
    system->Answer(PermissionStatus::Denied);
    frames.Advance(0.6);
    EXPECT_EQ(manager.registrationState(), State::Processed);
    EXPECT_THAT(events, ElementsAre("popup opened", "popup closed", "state changed"));

    manager.EnableNotifications();
    frames.Advance(0.6);
    // The attempt to open the page is counted although the service has none, and the state still
    // reaches Processed within 0.6 seconds.
    EXPECT_EQ(system->settingsOpened, 1);
    EXPECT_EQ(manager.registrationState(), State::Processed);
}

TEST_F(NotificationsManagerTest, TheRegistrationStateOutlivesTheLaunch)
{
    Launch().SetRegistrationState(State::Processed);
    // Destroying the runtime takes the first manager with it, so the Processed state read below
    // can come only from the shared store.
    runtime.reset();
    runtime = std::make_unique<Engine::Runtime>();
    Engine::PlayerPrefs::Use(*runtime, _store);
    EXPECT_EQ(Launch().registrationState(), State::Processed);
    // A stored 7 is read back as Undefined, so an unexpected number in the preferences is not
    // carried into the flow as a state.
    Engine::PlayerPrefs::SetInt("com.glyphica.game.notifications.registration", 7);
    EXPECT_EQ(Launch().registrationState(), State::Undefined);
}

// The desktop's service on a bus of the test's own, with a notification service of its own.
class DesktopNotificationsTest : public testing::Test {
protected:
    // The manager goes with the runtime here, while the bus its service talks to is still up.
    void TearDown() override { runtime.reset(); }

    NotificationsManager& Launch(const std::string& address)
    {
        service = std::make_shared<Platform::DesktopNotifications>(address);
        auto& manager = runtime->CreateObject("NotificationsManager").AddComponent<NotificationsManager>();
        manager.UseService(service);
        manager.Initialize();
        // The answer about permission comes over the bus some frames later. Without this wait a
        // test could look at the manager while the status is still NotRequested. A denial ends the
        // wait too.
        EXPECT_TRUE(frames.Until([&] { return service->PermissionToPost() != PermissionStatus::NotRequested; }));
        return manager;
    }

    LogCapture log;
    PrivateSessionBus bus;
    std::unique_ptr<Engine::Runtime> runtime = std::make_unique<Engine::Runtime>();
    FrameLoop frames{*runtime};
    std::shared_ptr<Platform::DesktopNotifications> service;
};

TEST_F(DesktopNotificationsTest, ANotificationIsShownWhenDueAndWithdrawnWhenCancelled)
{
    FakeNotificationService notifier(bus.address());
    NotificationsManager& manager = Launch(bus.address());
    ASSERT_TRUE(manager.notificationsEnabled());
    manager.ScheduleNotification("Glyphica", "A new quotation is waiting", 0.01f, "");
    // Delivery is asynchronous, so the test waits on a condition. The assertion also guards the
    // shown[0] accesses below, which need at least one entry.
    ASSERT_TRUE(notifier.WaitUntil([&] { return notifier.shownCount() == 1; }));
    const auto shown = notifier.shown();
    EXPECT_EQ(shown[0].appName, "Glyphica");
    EXPECT_EQ(shown[0].summary, "Glyphica");
    EXPECT_EQ(shown[0].body, "A new quotation is waiting");

    manager.CancelNotification("");
    ASSERT_TRUE(notifier.WaitUntil([&] { return notifier.closedCount() == 1; }));
    // The close request has to carry the id under which the notification was shown, not merely
    // close something.
    EXPECT_THAT(notifier.closed(), ElementsAre(shown[0].id));
}

TEST_F(DesktopNotificationsTest, ASecondNotificationOnTheChannelReplacesTheWaitingOne)
{
    FakeNotificationService notifier(bus.address());
    NotificationsManager& manager = Launch(bus.address());
    // Were the first not withdrawn, it would be shown half a second before the second.
    manager.ScheduleNotification("First", "soon", 2.0f, "");
    manager.ScheduleNotification("Second", "a little later", 2.5f, "");
    ASSERT_TRUE(notifier.WaitUntil([&] { return notifier.shownCount() == 1; }));
    EXPECT_EQ(notifier.shown()[0].summary, "Second");
}

TEST_F(DesktopNotificationsTest, WithNobodyServingNotificationsPostingIsDenied)
{
    // The first address is a running bus on which no notification service was started, the second
    // comes from nowhere(). Both have to end in Denied and not leave the permission pending, or
    // Launch would not get past its wait.
    for (const std::string& address : {bus.address(), bus.nowhere()}) {
        SCOPED_TRACE(address);
        NotificationsManager& manager = Launch(address);
        EXPECT_EQ(service->PermissionToPost(), PermissionStatus::Denied);
        EXPECT_FALSE(manager.notificationsEnabled());
        manager.ScheduleNotification("t", "x", 0.01f, "");
        // A refused notification stores no id, so there is nothing left to cancel later.
        EXPECT_FALSE(manager.NotificationIdExists(""));
    }
}

} // namespace
