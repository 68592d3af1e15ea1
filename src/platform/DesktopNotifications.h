#pragma once

#include "engine/PendingWork.h"
#include "platform/INotificationService.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace Platform {

// Notifications on a Linux desktop: each one is posted, once its time has
// come, to the session's freedesktop notification service over D-Bus, as long
// as the game runs. Posting is allowed while such a service answers; with no
// session bus, or nobody serving notifications on it, the permission is
// denied. All D-Bus traffic happens on a worker thread of its own, so a slow
// service never holds the game up.
class DesktopNotifications final : public INotificationService {
public:
    // `busAddress` empty: the user's session bus.
    explicit DesktopNotifications(std::string busAddress = {});
    ~DesktopNotifications() override;
    DesktopNotifications(const DesktopNotifications&) = delete;
    DesktopNotifications& operator=(const DesktopNotifications&) = delete;

    void RegisterChannel(const Channel& channel) override;
    PermissionStatus PermissionToPost() const override { return _permission.load(); }
    void RequestPermission() override;
    PermissionStatus PermissionRequestStatus() const override { return _request.load(); }
    bool OpenNotificationSettings() override { return false; }
    int SendNotification(const Notification& notification, const std::string& channelId) override;
    void CancelNotification(int id) override;

private:
    struct Job {
        enum class Kind { Probe, Post, Cancel } kind = Kind::Probe;
        int id = 0;
        Notification notification;
        // A probe's answer is what the game reads next: it ends once the permission is known.
        Engine::PendingWork::Ticket ticket;
    };
    struct Bus;

    void Queue(Job job);
    void Probe();
    void Work();

    const std::string _busAddress;
    // The current runtime's when the service is made.
    std::shared_ptr<Engine::PendingWork> _pendingWork;
    std::map<std::string, Channel> _channels;
    int _nextId = 1;

    std::atomic<PermissionStatus> _permission{PermissionStatus::NotRequested};
    std::atomic<PermissionStatus> _request{PermissionStatus::NotRequested};
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _jobs;
    bool _stop = false;
    std::thread _worker;
};

} // namespace Platform
