#pragma once

#include "platform/DeviceClock.h"

#include <atomic>
#include <cstdint>

// A device clock the test sets by hand. Atomic, since a time query's worker may be running.
class FakeDeviceClock final : public Platform::DeviceClock {
public:
    std::int64_t UnixUtcSeconds() const override { return utc.load(); }
    std::int32_t UtcOffsetSeconds(std::int64_t) const override { return offset.load(); }

    std::atomic<std::int64_t> utc{1'700'000'000};
    std::atomic<std::int32_t> offset{0};
};
