#pragma once

#include "platform/INotificationService.h"

#include <string>
#include <vector>

// The system's notification service as the test scripts it: a permission
// dialog that stays up until the test answers it, a settings page, and a
// record of what was posted and cancelled.
class ScriptedNotifications final : public Platform::INotificationService {
public:
    using PermissionStatus = Platform::INotificationService::PermissionStatus;

    void RegisterChannel(const Channel& channel) override { channels.push_back(channel); }
    PermissionStatus PermissionToPost() const override { return permission; }
    void RequestPermission() override
    {
        ++requests;
        request = PermissionStatus::RequestPending;
    }
    PermissionStatus PermissionRequestStatus() const override { return request; }
    bool OpenNotificationSettings() override
    {
        ++settingsOpened;
        return hasSettingsPage;
    }
    int SendNotification(const Notification& notification, const std::string& channelId) override
    {
        sent.push_back({nextId, notification, channelId});
        return nextId++;
    }
    void CancelNotification(int id) override { cancelled.push_back(id); }

    // The player answers the dialog.
    void Answer(PermissionStatus status) { permission = request = status; }

    struct Sent {
        int id;
        Notification notification;
        std::string channel;
    };
    std::vector<Channel> channels;
    PermissionStatus permission = PermissionStatus::NotRequested;
    PermissionStatus request = PermissionStatus::NotRequested;
    bool hasSettingsPage = true;
    int requests = 0;
    int settingsOpened = 0;
    std::vector<Sent> sent;
    std::vector<int> cancelled;
    int nextId = 100;
};
