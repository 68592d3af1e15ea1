/*
 * Reads the system clock as whole Unix seconds and looks up the local zone's offset for a given
 * instant.
 */
#include "platform/SystemDeviceClock.h"

#include <chrono>
#include <ctime>

namespace Platform {

std::int64_t SystemDeviceClock::UnixUtcSeconds() const
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::int32_t SystemDeviceClock::UtcOffsetSeconds(std::int64_t unixUtcSeconds) const
{
    const auto instant = static_cast<std::time_t>(unixUtcSeconds);
    std::tm local{};
    // An instant that can't be converted counts as UTC.
    if (!localtime_r(&instant, &local))
        return 0;
    return static_cast<std::int32_t>(local.tm_gmtoff);
}

} // namespace Platform
