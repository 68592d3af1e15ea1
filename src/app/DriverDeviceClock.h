#pragma once

#include "engine/IClock.h"
#include "platform/SystemDeviceClock.h"

#include <cmath>
#include <cstdint>
#include <optional>

// The device clock of a headless run: the system's time as the run starts (or the time
// --device-time names), moved on by the simulated time since and by what the driver's
// `clock` command added. Lives, days and time stamps follow the script, however long its
// lines take to arrive.
class DriverDeviceClock final : public Platform::DeviceClock {
public:
    DriverDeviceClock(const Engine::IClock& simulated, std::optional<std::int64_t> startUnixUtc)
        : _simulated(simulated),
          _start(startUnixUtc.value_or(_system.UnixUtcSeconds()) - static_cast<std::int64_t>(std::floor(simulated.Now())))
    {
    }

    std::int64_t UnixUtcSeconds() const override { return _start + static_cast<std::int64_t>(std::floor(_simulated.Now())) + _shift; }
    std::int32_t UtcOffsetSeconds(std::int64_t unixUtcSeconds) const override
    {
        return _system.UtcOffsetSeconds(unixUtcSeconds);
    }
    // `clock +SECONDS`: the phone lay on the table that long.
    void Advance(std::int64_t seconds) { _shift += seconds; }

private:
    Platform::SystemDeviceClock _system;
    const Engine::IClock& _simulated;
    std::int64_t _start;
    std::int64_t _shift = 0;
};
