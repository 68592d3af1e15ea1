/*
 * Runs the permission flow as a small state machine saved in PlayerPrefs, where the ids of
 * scheduled notifications are kept too. A request or a trip to the system settings sets
 * InProgress; when the focus is back, OnFocusReturned() starts a timer, and Update() counts it
 * down, stores Processed and raises the change event. Initialize() has to run first, since
 * scheduling, cancelling and asking for permission do nothing without it.
 */
#include "game/device/NotificationsManager.h"

#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "engine/rx/FrameStreams.h"
#include "game/core/ApplicationIdentity.h"

#include <chrono>

using Platform::INotificationService;
using PermissionStatus = INotificationService::PermissionStatus;

namespace {

// For kind "channel", the id "daily" gives the package name plus ".channel.daily", and an empty id
// stops at ".channel" with no trailing dot. Changing the format would orphan notification ids
// already stored.
std::string KeyFor(const char* kind, const std::string& cId)
{
    std::string key = std::string(ApplicationIdentity::kPackageIdentifier) + "." + kind;
    return cId.empty() ? key : key + "." + cId;
}

} // namespace

void NotificationsManager::Initialize(const std::vector<Channel>& channels)
{
    if (_initialized)
        return;
    _initialized = true;
    if (!_service)
        _service = INotificationService::ForThisDevice();
    const std::vector<Channel> registered = channels.empty() ? std::vector<Channel>{{"", "Default", "Generic notifications"}} : channels;
    for (const Channel& channel : registered) {
        // The raw id is kept because CancelAllNotifications() hands it to CancelNotification(),
        // which builds the key itself.
        _channels.push_back(channel.id);
        _service->RegisterChannel({ChannelId(channel.id), channel.title, channel.description, INotificationService::Importance::High});
    }
}

bool NotificationsManager::notificationsEnabled() const { return _service && _service->PermissionToPost() == PermissionStatus::Allowed; }

NotificationsManager::NotificationsRegistrationState NotificationsManager::registrationState() const
{
    switch (Engine::PlayerPrefs::GetInt(_registrationStateKey, 0)) {
    case -1: return NotificationsRegistrationState::Processed;
    case 1: return NotificationsRegistrationState::InProgress;
    default: return NotificationsRegistrationState::Undefined;
    }
}

void NotificationsManager::SetRegistrationState(NotificationsRegistrationState state)
{
    Engine::PlayerPrefs::SetInt(_registrationStateKey, static_cast<int>(state));
}

void NotificationsManager::RegisterForNotifications()
{
    if (!_initialized || registrationState() != NotificationsRegistrationState::Undefined)
        return;
    // Saved before the request, because StartPermissionRequest() may call OnFocusReturned() at
    // once, and that starts the timer only in the InProgress state.
    SetRegistrationState(NotificationsRegistrationState::InProgress);
    StartPermissionRequest();
    _popupOpened = true;
    OnNotificationPopupOpened.Raise();
}

// Asks when the status is NotRequested or Denied, then tests whether the request has ended: once
// right away and, if it is still pending, on every frame update until it has.
void NotificationsManager::StartPermissionRequest()
{
    const PermissionStatus status = _service->PermissionToPost();
    if (status == PermissionStatus::NotRequested || status == PermissionStatus::Denied)
        _service->RequestPermission();
    _permissionRequest.Dispose();
    auto ended = [this] {
        if (_service->PermissionRequestStatus() == PermissionStatus::RequestPending)
            return false;
        // A system that showed no dialog never took the focus away, so it will not hand it back either.
        if (Engine::Runtime::Current().application().isFocused())
            OnFocusReturned();
        return true;
    };
    if (!ended())
        _permissionRequest = Engine::Rx::FrameStreams::EveryUpdate().Subscribe([this, ended](const long&) {
            if (ended())
                _permissionRequest.Dispose();
        });
}

void NotificationsManager::EnableNotifications()
{
    if (!_initialized)
        return;
    switch (registrationState()) {
    case NotificationsRegistrationState::Undefined: RegisterForNotifications(); break;
    case NotificationsRegistrationState::Processed:
        SetRegistrationState(NotificationsRegistrationState::InProgress);
        // When the settings page cannot be opened no focus change follows, so its effect is run
        // here; otherwise the state would stay InProgress, in which this method does nothing.
        if (!_service->OpenNotificationSettings())
            OnFocusReturned();
        break;
    case NotificationsRegistrationState::InProgress: break;
    }
}

void NotificationsManager::ScheduleNotification(const std::string& title, const std::string& text, float fireAfterSec, const std::string& id)
{
    // The negated comparison refuses NaN along with zero and negative delays.
    if (!_initialized || !notificationsEnabled() || !(fireAfterSec > 0.0f))
        return;
    // Only one notification id is stored per channel, so the old one must be cancelled before
    // SetNotificationId() overwrites it and it can no longer be reached.
    if (NotificationIdExists(id))
        _service->CancelNotification(NotificationId(id));
    INotificationService::Notification notification;
    notification.title = title;
    notification.text = text;
    notification.fireTime = std::chrono::system_clock::now() +
                            std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(fireAfterSec));
    notification.smallIcon = kSmallIcon;
    SetNotificationId(id, _service->SendNotification(notification, ChannelId(id)));
}

void NotificationsManager::RescheduleNotification(const std::string& title, const std::string& text, float fireAfterSec, const std::string& id)
{
    // Cancelling needs no permission, so the old notification goes even when
    // ScheduleNotification() then refuses to post a new one.
    CancelNotification(id);
    ScheduleNotification(title, text, fireAfterSec, id);
}

void NotificationsManager::CancelNotification(const std::string& id)
{
    if (!_initialized || !NotificationIdExists(id))
        return;
    _service->CancelNotification(NotificationId(id));
    ClearNotificationId(id);
}

void NotificationsManager::CancelAllNotifications()
{
    if (!_initialized)
        return;
    // A channel id doubles as the notification id, so this reaches only notifications scheduled
    // under an id registered in Initialize().
    for (const std::string& channel : _channels)
        CancelNotification(channel);
}

std::string NotificationsManager::RegistrationStateKey()
{
    // Kept stable across versions: the state survives updates.
    return std::string(ApplicationIdentity::kPackageIdentifier) + ".notifications.registration";
}

std::string NotificationsManager::ChannelId(const std::string& cId) { return KeyFor("channel", cId); }

std::string NotificationsManager::NotificationIdKey(const std::string& cId) { return KeyFor("notification", cId); }

bool NotificationsManager::NotificationIdExists(const std::string& cId) const { return Engine::PlayerPrefs::HasKey(NotificationIdKey(cId)); }

int NotificationsManager::NotificationId(const std::string& cId) const { return Engine::PlayerPrefs::GetInt(NotificationIdKey(cId), -1); }

void NotificationsManager::SetNotificationId(const std::string& cId, int id) { Engine::PlayerPrefs::SetInt(NotificationIdKey(cId), id); }

void NotificationsManager::ClearNotificationId(const std::string& cId) { Engine::PlayerPrefs::DeleteKey(NotificationIdKey(cId)); }

void NotificationsManager::Update()
{
    if (_processNotificationsTimer <= 0.0f) {
        Sleep();
        return;
    }
    // From 0.5 with frames of 0.2 seconds the timer goes 0.3, 0.1, -0.1, so the third update ends
    // the flow.
    _processNotificationsTimer -= Engine::Runtime::Current().time().deltaTime;
    if (_processNotificationsTimer > 0.0f)
        return;
    _processNotificationsTimer = 0.0f;
    // Stored before the event, so listeners that ask for the state already get Processed.
    SetRegistrationState(NotificationsRegistrationState::Processed);
    OnNotificationsStateChanged.Raise();
}

void NotificationsManager::OnApplicationFocus(bool hasFocus)
{
    if (hasFocus)
        OnFocusReturned();
}

void NotificationsManager::OnDestroy()
{
    // The poll's callback captures this object and must not run after it is gone.
    _permissionRequest.Dispose();
    Singleton<NotificationsManager>::OnDestroy();
}

void NotificationsManager::OnFocusReturned()
{
    if (_popupOpened) {
        _popupOpened = false;
        OnNotificationPopupClosed.Raise();
    }
    // The state is saved, so a flow cut short by closing the game is picked up here at a later
    // focus. Another return within the delay starts the wait over.
    if (registrationState() == NotificationsRegistrationState::InProgress) {
        _processNotificationsTimer = kProcessDelaySeconds;
        WakeUp();
    }
}
