#pragma once

#include <systemd/sd-bus.h>

#include <cstdint>
#include <string>

namespace Platform {

// The session's D-Bus for the desktop's services (sd-bus), each on a connection of its own.
// sd-bus is loaded (SdBusLibrary) only once a bus is found to exist: a run without one
// (headless, a server, the tests) maps none of libsystemd.
class SessionBus {
public:
    // A started client connection to the user's session bus, or (`address` not empty) to the
    // bus listening there, with calls that take longer than `callTimeoutMicroseconds` failing;
    // nullptr, with `why`, when there is none. Once one is open, SdBusLibrary::Load() has
    // the functions to use it.
    static sd_bus* Open(const std::string& address, std::uint64_t callTimeoutMicroseconds, std::string& why);
    // Why a call failed: the error's message, else its number.
    static std::string Reason(int code, const sd_bus_error& error);
};

} // namespace Platform
