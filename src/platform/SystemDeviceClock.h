#pragma once

#include "platform/DeviceClock.h"

namespace Platform {

// The operating system's wall clock and time zone.
class SystemDeviceClock final : public DeviceClock {
public:
    std::int64_t UnixUtcSeconds() const override;
    std::int32_t UtcOffsetSeconds(std::int64_t unixUtcSeconds) const override;
};

} // namespace Platform
