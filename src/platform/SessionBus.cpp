#include "platform/SessionBus.h"

#include <systemd/sd-bus.h>

namespace Platform {

sd_bus* SessionBus::Open(const std::string& address, std::uint64_t callTimeoutMicroseconds, std::string& why)
{
    sd_bus* bus = nullptr;
    int result = 0;
    if (address.empty()) {
        result = sd_bus_open_user(&bus);
    } else {
        result = sd_bus_new(&bus);
        if (result >= 0)
            result = sd_bus_set_address(bus, address.c_str());
        if (result >= 0)
            result = sd_bus_set_bus_client(bus, 1);
        if (result >= 0)
            result = sd_bus_start(bus);
    }
    if (result < 0) {
        sd_bus_flush_close_unref(bus);
        why = "no session bus (error " + std::to_string(-result) + ")";
        return nullptr;
    }
    sd_bus_set_method_call_timeout(bus, callTimeoutMicroseconds);
    return bus;
}

std::string SessionBus::Reason(int code, const sd_bus_error& error)
{
    if (error.message)
        return error.message;
    return "error " + std::to_string(-code);
}

} // namespace Platform
