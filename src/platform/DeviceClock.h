#pragma once

#include <cstdint>

namespace Platform {

// The device's own clock, uncorrected. Tests put a fake in its place.
class DeviceClock {
public:
    virtual ~DeviceClock() = default;
    // Whole seconds since 1970-01-01 00:00:00 UTC.
    virtual std::int64_t UnixUtcSeconds() const = 0;
    // The local zone's offset from UTC at that instant, in seconds (east positive).
    virtual std::int32_t UtcOffsetSeconds(std::int64_t unixUtcSeconds) const = 0;
};

} // namespace Platform
