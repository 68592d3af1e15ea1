#pragma once

#include "engine/Event.h"
#include "engine/rx/IDisposable.h"
#include "game/core/Singleton.h"
#include "platform/INotificationService.h"

#include <memory>
#include <string>
#include <vector>

// Local notifications: the channels, the player's permission to post (asked
// once per installation, then through the system settings), and at most one
// pending notification per channel. The game schedules none itself; the
// settings switch and the game manager drive it.
class NotificationsManager : public Singleton<NotificationsManager> {
public:
    struct Channel {
        std::string id; // may be empty
        std::string title;
        std::string description;
    };

    // Stored as an integer preference; a missing entry reads as Undefined.
    enum class NotificationsRegistrationState { Processed = -1, Undefined = 0, InProgress = 1 };

    // A permission flow has been processed.
    static inline Engine::Event<> OnNotificationsStateChanged{Engine::kClassWide};
    // The system permission dialog was asked for.
    static inline Engine::Event<> OnNotificationPopupOpened{Engine::kClassWide};
    // The game has the focus again after that dialog.
    static inline Engine::Event<> OnNotificationPopupClosed{Engine::kClassWide};

    static constexpr const char* kSmallIcon = "icon_0";
    // Seconds after the focus returns before a permission flow counts as processed.
    static constexpr float kProcessDelaySeconds = 0.5f;

    // Before Initialize: the system service to use instead of this device's.
    void UseService(std::shared_ptr<Platform::INotificationService> service) { _service = std::move(service); }

    // Once: registers the channels (the default one when none are given).
    void Initialize(const std::vector<Channel>& channels = {});
    bool initialized() const { return _initialized; }
    // The system allows posting.
    bool notificationsEnabled() const;
    NotificationsRegistrationState registrationState() const;
    void SetRegistrationState(NotificationsRegistrationState state);

    // Starts the permission flow, once per installation.
    void RegisterForNotifications();
    // The settings switch, when posting is not allowed: the permission flow the first time, the system settings afterwards.
    void EnableNotifications();

    // With the permission and a positive delay: posts on channel `id`, replacing its pending one.
    void ScheduleNotification(const std::string& title, const std::string& text, float fireAfterSec, const std::string& id);
    void RescheduleNotification(const std::string& title, const std::string& text, float fireAfterSec, const std::string& id);
    void CancelNotification(const std::string& id);
    void CancelAllNotifications();

    static std::string ChannelId(const std::string& cId);
    static std::string NotificationIdKey(const std::string& cId);
    bool NotificationIdExists(const std::string& cId) const;
    // -1 when none is stored.
    int NotificationId(const std::string& cId) const;
    void SetNotificationId(const std::string& cId, int id);
    void ClearNotificationId(const std::string& cId);

    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

private:
    static std::string RegistrationStateKey();
    void StartPermissionRequest();
    // What the return of the focus does, also when no dialog ever took it away.
    void OnFocusReturned();

    bool _initialized = false;
    bool _popupOpened = false;
    std::vector<std::string> _channels;
    std::string _registrationStateKey = RegistrationStateKey();
    float _processNotificationsTimer = 0.0f;
    std::shared_ptr<Platform::INotificationService> _service;
    Engine::Rx::Subscription _permissionRequest;
};
