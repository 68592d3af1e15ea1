/*
 * Opens sd-bus connections through function pointers loaded on demand. Without an address, the
 * environment is checked first, so the library is loaded only where a bus seems to exist; a given
 * address skips that check. Each failure on the way comes back as nullptr with the reason in
 * `why`.
 */
#include "platform/SessionBus.h"

#include "platform/SdBusLibrary.h"

#include <cstdlib>
#include <filesystem>

namespace Platform {

namespace {
// Whether the user has a session bus, as sd-bus looks for it: an address in the
// environment, or the socket in the user's runtime folder.
bool SessionBusExists()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address)
        return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code error;
    // With a runtime folder of /run/user/1000 this looks for /run/user/1000/bus. The error
    // argument makes a failed lookup count as no bus instead of throwing.
    return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", error);
}
} // namespace

sd_bus* SessionBus::Open(const std::string& address, std::uint64_t callTimeoutMicroseconds, std::string& why)
{
    if (address.empty() && !SessionBusExists()) {
        why = "no session bus";
        return nullptr;
    }
    const SdBusLibrary* sd = SdBusLibrary::Load();
    if (!sd) {
        why = SdBusLibrary::error();
        return nullptr;
    }
    sd_bus* bus = nullptr;
    int result = 0;
    if (address.empty()) {
        // This call also starts the connection; for a given address the steps are made one by one,
        // each only if the one before succeeded.
        result = sd->open_user(&bus);
    } else {
        result = sd->bus_new(&bus);
        if (result >= 0)
            result = sd->set_address(bus, address.c_str());
        // Marks the peer as a bus daemon, so that starting includes the bus's greeting.
        if (result >= 0)
            result = sd->set_bus_client(bus, 1);
        if (result >= 0)
            result = sd->start(bus);
    }
    if (result < 0) {
        // The bus is still null if it could not even be created, which this call accepts.
        sd->flush_close_unref(bus);
        why = "no session bus (error " + std::to_string(-result) + ")";
        return nullptr;
    }
    sd->set_method_call_timeout(bus, callTimeoutMicroseconds);
    return bus;
}

std::string SessionBus::Reason(int code, const sd_bus_error& error)
{
    if (error.message)
        return error.message;
    // sd-bus returns negative errno values, so -110 reads "error 110".
    return "error " + std::to_string(-code);
}

} // namespace Platform
