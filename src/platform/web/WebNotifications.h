#pragma once

#include "platform/INotificationService.h"

#include <map>
#include <string>

namespace Platform {

// Notifications in the browser, through its Notification permission: posting is allowed
// once the player granted it to the page, denied where the browser has no notifications or
// the player refused. A notification is shown at its time while the page is open (through
// the page's service worker where there is one, as phones require).
class WebNotifications final : public INotificationService {
public:
    void RegisterChannel(const Channel& channel) override { _channels[channel.id] = channel; }
    PermissionStatus PermissionToPost() const override;
    void RequestPermission() override;
    PermissionStatus PermissionRequestStatus() const override;
    bool OpenNotificationSettings() override { return false; }
    int SendNotification(const Notification& notification, const std::string& channelId) override;
    void CancelNotification(int id) override;

private:
    std::map<std::string, Channel> _channels;
    int _nextId = 1;
};

} // namespace Platform
