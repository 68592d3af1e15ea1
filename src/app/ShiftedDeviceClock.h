#pragma once

#include "platform/SystemDeviceClock.h"

#include <cstdint>

// The system's clock moved forward by what the headless driver's `clock`
// command added, so lives and days can be driven from a script.
class ShiftedDeviceClock final : public Platform::DeviceClock {
public:
    std::int64_t UnixUtcSeconds() const override { return _system.UnixUtcSeconds() + _shift; }
    std::int32_t UtcOffsetSeconds(std::int64_t unixUtcSeconds) const override
    {
        return _system.UtcOffsetSeconds(unixUtcSeconds);
    }
    void Advance(std::int64_t seconds) { _shift += seconds; }
    std::int64_t shift() const { return _shift; }

private:
    Platform::SystemDeviceClock _system;
    std::int64_t _shift = 0;
};
