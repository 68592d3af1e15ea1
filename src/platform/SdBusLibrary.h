#pragma once

#include "platform/LoadedLibrary.h"

#include <systemd/sd-bus.h>

namespace Platform {

// sd-bus (libsystemd), loaded when a desktop service (notifications, the colour scheme)
// is first looked for on a session bus that exists (SessionBus), instead of when the game
// starts: with the libraries it pulls in it would cost every launch memory and time, and a
// run without a session bus (headless, a server) never uses it. Loaded once for the process
// and kept; Load is safe from any thread.
class SdBusLibrary final : public LoadedLibrary<SdBusLibrary> {
public:
    static constexpr const char* kFileName = "libsystemd.so.0";

    decltype(&sd_bus_open_user) open_user = nullptr;
    decltype(&sd_bus_new) bus_new = nullptr;
    decltype(&sd_bus_set_address) set_address = nullptr;
    decltype(&sd_bus_set_bus_client) set_bus_client = nullptr;
    decltype(&sd_bus_start) start = nullptr;
    decltype(&sd_bus_set_method_call_timeout) set_method_call_timeout = nullptr;
    decltype(&sd_bus_call_method) call_method = nullptr;
    decltype(&sd_bus_message_read) message_read = nullptr;
    decltype(&sd_bus_message_unref) message_unref = nullptr;
    decltype(&sd_bus_error_free) error_free = nullptr;
    decltype(&sd_bus_is_open) is_open = nullptr;
    decltype(&sd_bus_process) process = nullptr;
    decltype(&sd_bus_flush_close_unref) flush_close_unref = nullptr;
    decltype(&sd_bus_add_match) add_match = nullptr;
    decltype(&sd_bus_error_has_name) error_has_name = nullptr;
    decltype(&sd_bus_get_events) get_events = nullptr;
    decltype(&sd_bus_get_fd) get_fd = nullptr;
    decltype(&sd_bus_get_timeout) get_timeout = nullptr;
    decltype(&sd_bus_message_enter_container) message_enter_container = nullptr;
    decltype(&sd_bus_message_peek_type) message_peek_type = nullptr;
    decltype(&sd_bus_message_read_basic) message_read_basic = nullptr;
    decltype(&sd_bus_slot_unref) slot_unref = nullptr;

private:
    friend class LoadedLibrary<SdBusLibrary>;
    SdBusLibrary() = default;
    void TakeFunctions();
};

} // namespace Platform
