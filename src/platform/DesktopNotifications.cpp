#include "platform/DesktopNotifications.h"

#include "engine/Logger.h"
#include "engine/Runtime.h"
#include "platform/SdBusLibrary.h"
#include "platform/SessionBus.h"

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

    const SdBusLibrary* sd = nullptr;
    sd_bus* bus = nullptr;
    std::vector<Scheduled> scheduled;
    std::map<int, std::uint32_t> shown; // our id -> the service's id
    bool reportedMissing = false;

    ~Bus() { Close(); }

    void Close()
    {
        if (bus)
            sd->flush_close_unref(bus);
        bus = nullptr;
    }

    bool Connect(const std::string& address)
    {
        if (bus)
            return true;
        std::string why;
        bus = SessionBus::Open(address, kCallTimeoutMicroseconds, why);
        if (!bus) {
            Missing(why);
            return false;
        }
        sd = SdBusLibrary::Load();
        return true;
    }

    // Whether a notification service answers on the bus.
    bool Probe(const std::string& address)
    {
        if (!Connect(address))
            return false;
        sd_bus_error error = SD_BUS_ERROR_NULL;
        sd_bus_message* reply = nullptr;
        const int result = sd->call_method(bus, kService, kPath, kInterface, "GetServerInformation", &error, &reply, "");
        const bool answered = result >= 0;
        if (!answered)
            Missing("no notification service on the session bus (" + SessionBus::Reason(result, error) + ")");
        else
            reportedMissing = false;
        sd->message_unref(reply);
        sd->error_free(&error);
        // A connection that broke is made again at the next probe.
        if (!answered && sd->is_open(bus) <= 0)
            Close();
        return answered;
    }

    void Missing(const std::string& why)
    {
        if (!reportedMissing)
            Engine::Logger::Info("[Notifications] Desktop notifications are off: " + why);
        reportedMissing = true;
    }

    void Post(const Scheduled& item)
    {
        if (!bus)
            return;
        sd_bus_error error = SD_BUS_ERROR_NULL;
        sd_bus_message* reply = nullptr;
        const Notification& n = item.notification;
        const int result = sd->call_method(bus, kService, kPath, kInterface, "Notify", &error, &reply, "susssasa{sv}i",
                                              kApplicationName, std::uint32_t{0}, "", n.title.c_str(), n.text.c_str(), 0, 0, -1);
        std::uint32_t serviceId = 0;
        if (result >= 0 && sd->message_read(reply, "u", &serviceId) >= 0)
            shown[item.id] = serviceId;
        else
            Engine::Logger::Warning("[Notifications] A notification could not be shown: " + SessionBus::Reason(result, error));
        sd->message_unref(reply);
        sd->error_free(&error);
    }

    void Cancel(int id)
    {
        std::erase_if(scheduled, [id](const Scheduled& item) { return item.id == id; });
        const auto found = shown.find(id);
        if (found == shown.end() || !bus)
            return;
        sd_bus_error error = SD_BUS_ERROR_NULL;
        const int result = sd->call_method(bus, kService, kPath, kInterface, "CloseNotification", &error, nullptr, "u", found->second);
        if (result < 0)
            Engine::Logger::Warning("[Notifications] A notification could not be withdrawn: " + SessionBus::Reason(result, error));
        sd->error_free(&error);
        shown.erase(found);
    }

    // Signals the service sends (closed, action) are not used; read them so they do not pile up.
    void Drain()
    {
        if (bus)
            while (sd->process(bus, nullptr) > 0) {
            }
    }
};

std::shared_ptr<INotificationService> INotificationService::ForThisDevice() { return std::make_shared<DesktopNotifications>(); }

DesktopNotifications::DesktopNotifications(std::string busAddress)
    : _busAddress(std::move(busAddress)), _bus(std::make_unique<Bus>()), _jobs(WorkerThread::Shared())
{
    if (Engine::Runtime* runtime = Engine::Runtime::CurrentOrNull())
        _pendingWork = runtime->pendingWork();
    Probe();
}

DesktopNotifications::~DesktopNotifications()
{
    // The connection goes on the worker, after what was asked before.
    _jobs.RunAndWait([this] { _bus.reset(); });
    _jobs.Close();
}

void DesktopNotifications::RegisterChannel(const Channel& channel) { _channels[channel.id] = channel; }

void DesktopNotifications::RequestPermission()
{
    _request = PermissionStatus::RequestPending;
    Probe();
}

void DesktopNotifications::Probe()
{
    Job probe;
    if (_pendingWork)
        probe.ticket = _pendingWork->Begin("a probe of the session's notification service");
    Queue(std::move(probe));
}

int DesktopNotifications::SendNotification(const Notification& notification, const std::string& channelId)
{
    if (!_channels.contains(channelId))
        Engine::Logger::Warning("[Notifications] Posting on a channel that was never registered: '" + channelId + "'");
    const int id = _nextId++;
    Queue({Job::Kind::Post, id, notification, {}});
    return id;
}

void DesktopNotifications::CancelNotification(int id) { Queue({Job::Kind::Cancel, id, {}, {}}); }

void DesktopNotifications::Queue(Job job)
{
    // Held by pointer, as a job is copyable and a ticket is not.
    _jobs.Post([this, job = std::make_shared<Job>(std::move(job))] { Do(std::move(*job)); });
}

void DesktopNotifications::Do(Job job)
{
    switch (job.kind) {
    case Job::Kind::Probe: {
        const PermissionStatus status = _bus->Probe(_busAddress) ? PermissionStatus::Allowed : PermissionStatus::Denied;
        _permission = status;
        _request = status;
        job.ticket.End();
        break;
    }
    case Job::Kind::Post: {
        const auto fireTime = job.notification.fireTime;
        _bus->scheduled.push_back({job.id, std::move(job.notification)});
        // Its time, on the worker's clock.
        const auto wait = std::max(std::chrono::system_clock::duration::zero(), fireTime - std::chrono::system_clock::now());
        _jobs.PostAt(WorkerThread::Clock::now() + std::chrono::duration_cast<WorkerThread::Clock::duration>(wait), [this] { PostDue(); });
        break;
    }
    case Job::Kind::Cancel: _bus->Cancel(job.id); break;
    }
    PostDue();
}

void DesktopNotifications::PostDue()
{
    const auto now = std::chrono::system_clock::now();
    std::vector<Bus::Scheduled> due;
    for (auto it = _bus->scheduled.begin(); it != _bus->scheduled.end();) {
        if (it->notification.fireTime <= now) {
            due.push_back(std::move(*it));
            it = _bus->scheduled.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& item : due)
        _bus->Post(item);
    _bus->Drain();
}

} // namespace Platform
