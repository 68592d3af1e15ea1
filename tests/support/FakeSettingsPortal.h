#pragma once

#include <systemd/sd-bus.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

// A minimal freedesktop settings portal on a given bus, offering one setting,
// org.freedesktop.appearance color-scheme, as the test sets it up, and
// signalling its changes as a desktop does when the player switches.
class FakeSettingsPortal {
public:
    struct Setup {
        // The value read; none: the portal does not have the setting.
        std::optional<std::uint32_t> scheme = 2;
        // A portal older than ReadOne: only Read, which wraps the value in two variants.
        bool readOneMissing = false;
        // The value as a text ("dark") instead of a number.
        bool asText = false;
    };

    FakeSettingsPortal(const std::string& address, Setup setup) : _setup(setup)
    {
        if (sd_bus_new(&_bus) < 0 || sd_bus_set_address(_bus, address.c_str()) < 0 || sd_bus_set_bus_client(_bus, 1) < 0 ||
            sd_bus_start(_bus) < 0)
            throw std::runtime_error("the fake settings portal cannot reach the bus");
        if (sd_bus_add_object(_bus, nullptr, "/org/freedesktop/portal/desktop", &FakeSettingsPortal::Handle, this) < 0 ||
            sd_bus_request_name(_bus, "org.freedesktop.portal.Desktop", 0) < 0)
            throw std::runtime_error("the fake settings portal cannot take its name");
        // sd-bus is not for two threads: the bus is served, and changes signalled, on this one.
        _thread = std::thread([this] {
            while (!_stop) {
                while (sd_bus_process(_bus, nullptr) > 0) {
                }
                if (std::optional<std::uint32_t> changed = TakeChange())
                    sd_bus_emit_signal(_bus, "/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings",
                                       "SettingChanged", "ssv", "org.freedesktop.appearance", "color-scheme", "u", *changed);
                sd_bus_wait(_bus, 20'000);
            }
        });
    }

    ~FakeSettingsPortal()
    {
        _stop = true;
        _thread.join();
        sd_bus_flush_close_unref(_bus);
    }

    FakeSettingsPortal(const FakeSettingsPortal&) = delete;
    FakeSettingsPortal& operator=(const FakeSettingsPortal&) = delete;

    // The player switches: reads answer `scheme` from now on, and the change is signalled.
    void Change(std::uint32_t scheme)
    {
        std::lock_guard lock(_mutex);
        _setup.scheme = scheme;
        _change = scheme;
    }

private:
    std::optional<std::uint32_t> TakeChange()
    {
        std::lock_guard lock(_mutex);
        return std::exchange(_change, std::nullopt);
    }

    static int Handle(sd_bus_message* message, void* user, sd_bus_error* error)
    {
        auto* self = static_cast<FakeSettingsPortal*>(user);
        const char* interface = "org.freedesktop.portal.Settings";
        const bool readOne = sd_bus_message_is_method_call(message, interface, "ReadOne") > 0;
        const bool read = sd_bus_message_is_method_call(message, interface, "Read") > 0;
        if ((readOne && self->_setup.readOneMissing) || (!readOne && !read))
            return sd_bus_error_set(error, SD_BUS_ERROR_UNKNOWN_METHOD, "no such method");
        const char *ns = nullptr, *key = nullptr;
        if (sd_bus_message_read(message, "ss", &ns, &key) < 0)
            return -EINVAL;
        Setup setup;
        {
            std::lock_guard lock(self->_mutex);
            setup = self->_setup;
        }
        if (std::strcmp(ns, "org.freedesktop.appearance") != 0 || std::strcmp(key, "color-scheme") != 0 || !setup.scheme)
            return sd_bus_error_set(error, "org.freedesktop.portal.Error.NotFound", "Requested setting not found");
        if (setup.asText)
            return sd_bus_reply_method_return(message, "v", "s", *setup.scheme == 1 ? "dark" : "light");
        if (read)
            return sd_bus_reply_method_return(message, "v", "v", "u", *setup.scheme);
        return sd_bus_reply_method_return(message, "v", "u", *setup.scheme);
    }

    Setup _setup;
    sd_bus* _bus = nullptr;
    std::atomic<bool> _stop{false};
    std::thread _thread;
    std::mutex _mutex;
    std::optional<std::uint32_t> _change;
};
