#pragma once

#include "engine/IClock.h"

namespace Engine {

// Time that moves only when told to: headless runs and tests are deterministic.
class SimulatedClock final : public IClock {
public:
    double Now() const override { return _now; }
    void Advance(double seconds) { _now += seconds; }

private:
    double _now = 0.0;
};

} // namespace Engine
