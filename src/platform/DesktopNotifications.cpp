/*
 * Shows notifications through the desktop's D-Bus notification service from a worker thread. The
 * public calls put Jobs into a queue guarded by `_mutex` and wake the worker, which alone owns the
 * Bus with its connection, its schedule and the ids of what has been shown. In each round the
 * worker sleeps until a job arrives or the earliest fire time comes, handles the jobs, posts what
 * is due and reads waiting signals. Probe results travel back through the atomics `_permission`
 * and `_request`. Destruction stops the worker without showing what is still scheduled.
 */
#include "platform/DesktopNotifications.h"

#include "engine/Logger.h"
#include "engine/Runtime.h"
#include "platform/SessionBus.h"

#include <systemd/sd-bus.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Platform {

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
constexpr const char* kApplicationName = "Glyphica";
// A notification service that takes longer than this is treated as absent.
constexpr std::uint64_t kCallTimeoutMicroseconds = 2'000'000;

} // namespace

// The worker's connection and what it has scheduled or shown.
struct DesktopNotifications::Bus {
    struct Scheduled {
        int id = 0;
        Notification notification;
    };

    sd_bus* bus = nullptr;
    std::vector<Scheduled> scheduled;
    std::map<int, std::uint32_t> shown; // our id -> the service's id
    bool reportedMissing = false;

    ~Bus() { Close(); }

    void Close()
    {
        // The flush sends messages still queued on the connection before it is closed. Clearing
        // the pointer lets Connect open a new connection and makes a second Close harmless.
        if (bus)
            sd_bus_flush_close_unref(bus);
        bus = nullptr;
    }

    bool Connect(const std::string& address)
    {
        // An existing connection is reused without testing it; Probe is the one that finds a
        // broken connection and closes it.
        if (bus)
            return true;
        std::string why;
        bus = SessionBus::Open(address, kCallTimeoutMicroseconds, why);
        if (!bus)
            Missing(why);
        return bus != nullptr;
    }

    // Whether a notification service answers on the bus.
    bool Probe(const std::string& address)
    {
        if (!Connect(address))
            return false;
        // The error and the reply belong to the caller and are released below on both outcomes.
        // Both release calls accept the empty values left when nothing was filled in, and the
        // reason text has to be built before the error is freed.
        sd_bus_error error = SD_BUS_ERROR_NULL;
        sd_bus_message* reply = nullptr;
        const int result = sd_bus_call_method(bus, kService, kPath, kInterface, "GetServerInformation", &error, &reply, "");
        const bool answered = result >= 0;
        if (!answered)
            Missing("no notification service on the session bus (" + SessionBus::Reason(result, error) + ")");
        else
            reportedMissing = false;
        sd_bus_message_unref(reply);
        sd_bus_error_free(&error);
        // A connection that broke is made again at the next probe.
        if (!answered && sd_bus_is_open(bus) <= 0)
            Close();
        return answered;
    }

    void Missing(const std::string& why)
    {
        // The reason is logged once per outage: repeated failed probes stay silent until one
        // succeeds and clears the flag.
        if (!reportedMissing)
            Engine::Logger::Info("[Notifications] Desktop notifications are off: " + why);
        reportedMissing = true;
    }

    void Post(const Scheduled& item)
    {
        // The item has already left the schedule, so without a connection it is dropped and not
        // tried again.
        if (!bus)
            return;
        sd_bus_error error = SD_BUS_ERROR_NULL;
        sd_bus_message* reply = nullptr;
        const Notification& n = item.notification;
        // The signature maps to application name, replaced id, icon, title, text, actions, hints
        // and timeout. A replaced id of 0 asks for a new notification, the two zeros before the
        // end are the element counts of the empty actions and hints arrays, and -1 leaves the
        // display time to the service.
        const int result = sd_bus_call_method(bus, kService, kPath, kInterface, "Notify", &error, &reply, "susssasa{sv}i",
                                              kApplicationName, std::uint32_t{0}, "", n.title.c_str(), n.text.c_str(), 0, 0, -1);
        std::uint32_t serviceId = 0;
        // The service picks its own id, which is needed later to withdraw the notification, so it
        // is kept under the id that SendNotification returned.
        if (result >= 0 && sd_bus_message_read(reply, "u", &serviceId) >= 0)
            shown[item.id] = serviceId;
        else
            Engine::Logger::Warning("[Notifications] A notification could not be shown: " + SessionBus::Reason(result, error));
        sd_bus_message_unref(reply);
        sd_bus_error_free(&error);
    }

    void Cancel(int id)
    {
        // A notification is either still scheduled or already shown, so both places are searched;
        // an id found in neither is ignored.
        std::erase_if(scheduled, [id](const Scheduled& item) { return item.id == id; });
        const auto found = shown.find(id);
        if (found == shown.end() || !bus)
            return;
        sd_bus_error error = SD_BUS_ERROR_NULL;
        const int result = sd_bus_call_method(bus, kService, kPath, kInterface, "CloseNotification", &error, nullptr, "u", found->second);
        if (result < 0)
            Engine::Logger::Warning("[Notifications] A notification could not be withdrawn: " + SessionBus::Reason(result, error));
        sd_bus_error_free(&error);
        // The entry goes even if the call failed, for instance because the user had already closed
        // the notification, so a second cancel does not ask again.
        shown.erase(found);
    }

    // Signals the service sends (closed, action) are not used; read them so they do not pile up.
    void Drain()
    {
        if (bus)
            while (sd_bus_process(bus, nullptr) > 0) {
            }
    }
};

std::shared_ptr<INotificationService> INotificationService::ForThisDevice() { return std::make_shared<DesktopNotifications>(); }

DesktopNotifications::DesktopNotifications(std::string busAddress) : _busAddress(std::move(busAddress))
{
    if (Engine::Runtime* runtime = Engine::Runtime::CurrentOrNull())
        _pendingWork = runtime->pendingWork();
    // The first probe is queued before the thread exists. It is not lost, because the worker
    // checks the queue before it sleeps. The thread starts last, once the members it uses are
    // ready.
    Probe();
    _worker = std::thread([this] { Work(); });
}

DesktopNotifications::~DesktopNotifications()
{
    {
        // The flag is set under the mutex so that the worker cannot test it, find it false and
        // then miss the wake-up. The join is needed because the worker uses this object's members.
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_one();
    _worker.join();
}

void DesktopNotifications::RegisterChannel(const Channel& channel) { _channels[channel.id] = channel; }

void DesktopNotifications::RequestPermission()
{
    // Pending is set before the probe is queued; the other way round, a quick worker's answer
    // could be overwritten and the request would look pending for good.
    _request = PermissionStatus::RequestPending;
    Probe();
}

void DesktopNotifications::Probe()
{
    Job probe;
    // The ticket marks the probe as unfinished work of the runtime until the worker ends it.
    // Without a current runtime the probe runs with an empty ticket.
    if (_pendingWork)
        probe.ticket = _pendingWork->Begin("a probe of the session's notification service");
    Queue(std::move(probe));
}

int DesktopNotifications::SendNotification(const Notification& notification, const std::string& channelId)
{
    // An unknown channel brings a warning but does not stop the notification. The channel map and
    // `_nextId` are used without the lock, so registering and sending must happen on one thread.
    if (!_channels.contains(channelId))
        Engine::Logger::Warning("[Notifications] Posting on a channel that was never registered: '" + channelId + "'");
    const int id = _nextId++;
    Queue({Job::Kind::Post, id, notification, {}});
    return id;
}

void DesktopNotifications::CancelNotification(int id) { Queue({Job::Kind::Cancel, id, {}, {}}); }

void DesktopNotifications::Queue(Job job)
{
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
}

void DesktopNotifications::Work()
{
    Bus bus;
    while (true) {
        std::deque<Job> jobs;
        {
            std::unique_lock lock(_mutex);
            const auto ready = [this] { return _stop || !_jobs.empty(); };
            // With an empty schedule there is no time to wait for, and min_element would return
            // the end iterator, which must not be dereferenced.
            if (bus.scheduled.empty()) {
                _wake.wait(lock, ready);
            } else {
                const auto next = std::min_element(bus.scheduled.begin(), bus.scheduled.end(), [](const auto& a, const auto& b) {
                    return a.notification.fireTime < b.notification.fireTime;
                });
                _wake.wait_until(lock, next->notification.fireTime, ready);
            }
            // Stopping comes before the swap, so jobs still in the queue at shutdown are not
            // carried out.
            if (_stop)
                break;
            // Taking the whole queue at once lets the slow D-Bus calls below run without the
            // mutex, so callers are not held up by them.
            jobs.swap(_jobs);
        }
        for (Job& job : jobs) {
            switch (job.kind) {
            case Job::Kind::Probe: {
                const PermissionStatus status = bus.Probe(_busAddress) ? PermissionStatus::Allowed : PermissionStatus::Denied;
                // The permission is stored before the request's status, so a caller who sees the
                // request settled also reads the matching permission. The ticket ends after both.
                _permission = status;
                _request = status;
                job.ticket.End();
                break;
            }
            // Posting a job just schedules it, even when it is already due. A cancel in the same
            // batch therefore still removes it before anything is shown.
            case Job::Kind::Post: bus.scheduled.push_back({job.id, std::move(job.notification)}); break;
            case Job::Kind::Cancel: bus.Cancel(job.id); break;
            }
        }
        const auto now = std::chrono::system_clock::now();
        std::vector<Bus::Scheduled> due;
        for (auto it = bus.scheduled.begin(); it != bus.scheduled.end();) {
            if (it->notification.fireTime <= now) {
                due.push_back(std::move(*it));
                it = bus.scheduled.erase(it);
            } else {
                ++it;
            }
        }
        // Items due in the same round are shown in the order they were sent, not by fire time.
        for (const auto& item : due)
            bus.Post(item);
        bus.Drain();
    }
}

} // namespace Platform
