#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace Platform {

// The system's local notifications: channels, the permission to post, and
// notifications posted at a time and cancelled by the id they were given.
class INotificationService {
public:
    enum class PermissionStatus { NotRequested = 0, Allowed = 1, Denied = 2, DeniedDontAskAgain = 3, RequestPending = 4, NotificationsBlockedForApp = 5 };
    enum class Importance { None = 0, Min = 1, Low = 2, Default = 3, High = 4 };

    struct Channel {
        std::string id;
        std::string name;
        std::string description;
        Importance importance = Importance::Default;
    };

    struct Notification {
        std::string title;
        std::string text;
        std::chrono::system_clock::time_point fireTime;
        std::string smallIcon;
    };

    virtual ~INotificationService() = default;

    // The notification service of the device the game runs on.
    static std::shared_ptr<INotificationService> ForThisDevice();

    virtual void RegisterChannel(const Channel& channel) = 0;
    virtual PermissionStatus PermissionToPost() const = 0;
    // Starts asking for the permission; its progress is PermissionRequestStatus.
    virtual void RequestPermission() = 0;
    virtual PermissionStatus PermissionRequestStatus() const = 0;
    // Opens this app's notification settings; false when the system has no such page.
    virtual bool OpenNotificationSettings() = 0;
    // Posts `notification` on the channel at its fire time; the id cancels it.
    virtual int SendNotification(const Notification& notification, const std::string& channelId) = 0;
    // Withdraws a notification, whether it is still waiting or already shown.
    virtual void CancelNotification(int id) = 0;
};

} // namespace Platform
