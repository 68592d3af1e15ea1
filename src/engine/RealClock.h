#pragma once

#include "engine/IClock.h"

#include <chrono>

namespace Engine {

// Wall-clock seconds since the clock was made, from the steady clock.
class RealClock final : public IClock {
public:
    double Now() const override
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    }

private:
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

} // namespace Engine
