/*
 * Runs a small D-Bus service on its own thread and records the calls it gets. The constructor
 * connects, registers the handler and claims the name before the thread starts; from then on the
 * connection belongs to that thread until the destructor has joined it. Handle appends to the
 * lists under the mutex and wakes waiters, while tests read copies or use WaitUntil.
 */
#pragma once

#include <systemd/sd-bus.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// A minimal freedesktop notification service on a given bus: it answers
// Notify, CloseNotification and GetServerInformation, and remembers what it
// was asked, for the test to look at.
class FakeNotificationService {
public:
    struct Shown {
        std::uint32_t id = 0;
        std::string appName;
        std::string summary;
        std::string body;
    };

    explicit FakeNotificationService(const std::string& address)
    {
        // The address and the bus-client mode must be set before the start; that mode makes the
        // connection greet the bus daemon, which claiming a name depends on.
        if (sd_bus_new(&_bus) < 0 || sd_bus_set_address(_bus, address.c_str()) < 0 || sd_bus_set_bus_client(_bus, 1) < 0 ||
            sd_bus_start(_bus) < 0)
            throw std::runtime_error("the fake notification service cannot reach the bus");
        // The handler goes in first, because clients can call as soon as the name is taken.
        if (sd_bus_add_object(_bus, nullptr, "/org/freedesktop/Notifications", &FakeNotificationService::Handle, this) < 0 ||
            sd_bus_request_name(_bus, "org.freedesktop.Notifications", 0) < 0)
            throw std::runtime_error("the fake notification service cannot take its name");
        _thread = std::thread([this] {
            while (!_stop) {
                // A positive result means progress was made and more may be queued, so this drains
                // the queue before waiting.
                while (sd_bus_process(_bus, nullptr) > 0) {
                }
                // The timeout is in microseconds: an idle loop looks at _stop about every 20 ms,
                // which keeps the destructor's join short.
                sd_bus_wait(_bus, 20'000);
            }
        });
    }

    ~FakeNotificationService()
    {
        _stop = true;
        _thread.join();
        // Closed only after the join, since a bus connection must not be used by two threads at
        // once.
        sd_bus_flush_close_unref(_bus);
    }

    FakeNotificationService(const FakeNotificationService&) = delete;
    FakeNotificationService& operator=(const FakeNotificationService&) = delete;

    // Waits (a bounded while) until `predicate()` holds; it runs under the lock.
    template <class Predicate>
    bool WaitUntil(Predicate predicate)
    {
        std::unique_lock lock(_mutex);
        // The predicate is tested before the first sleep too, so a call that arrived earlier is
        // not missed. False means it still failed after 20 s.
        return _changed.wait_for(lock, std::chrono::seconds(20), predicate);
    }

    std::vector<Shown> shown() const
    {
        std::lock_guard lock(_mutex);
        return _shown;
    }
    std::vector<std::uint32_t> closed() const
    {
        std::lock_guard lock(_mutex);
        return _closed;
    }
    // Under the lock, for WaitUntil's predicate.
    std::size_t shownCount() const { return _shown.size(); }
    // Takes no lock because WaitUntil already holds the mutex, which is not recursive; calling
    // closed() in a predicate would deadlock.
    std::size_t closedCount() const { return _closed.size(); }

private:
    static int Handle(sd_bus_message* message, void* user, sd_bus_error*)
    {
        auto* self = static_cast<FakeNotificationService*>(user);
        const char* interface = "org.freedesktop.Notifications";
        if (sd_bus_message_is_method_call(message, interface, "GetServerInformation"))
            return sd_bus_reply_method_return(message, "ssss", "fake", "glyphica tests", "1", "1.2");
        if (sd_bus_message_is_method_call(message, interface, "Notify")) {
            const char *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
            std::uint32_t replaces = 0;
            // Reads the leading five arguments and leaves the rest. The strings point into the
            // message, so Shown keeps copies.
            if (sd_bus_message_read(message, "susss", &app, &replaces, &icon, &summary, &body) < 0)
                return -EINVAL;
            std::uint32_t id = 0;
            {
                std::lock_guard lock(self->_mutex);
                // Ids count from 1, as 0 is not a valid notification id. The replaces value is not
                // used: an update gets a new id and another entry.
                id = ++self->_lastId;
                self->_shown.push_back({id, app, summary, body});
            }
            self->_changed.notify_all();
            return sd_bus_reply_method_return(message, "u", id);
        }
        if (sd_bus_message_is_method_call(message, interface, "CloseNotification")) {
            std::uint32_t id = 0;
            if (sd_bus_message_read(message, "u", &id) < 0)
                return -EINVAL;
            {
                std::lock_guard lock(self->_mutex);
                self->_closed.push_back(id);
            }
            self->_changed.notify_all();
            return sd_bus_reply_method_return(message, "");
        }
        // Zero tells sd-bus the call was not handled here, so it can try other handlers or reply
        // with an error.
        return 0;
    }

    sd_bus* _bus = nullptr;
    std::atomic<bool> _stop{false};
    std::thread _thread;
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<Shown> _shown;
    std::vector<std::uint32_t> _closed;
    std::uint32_t _lastId = 0;
};
