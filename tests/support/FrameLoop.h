#pragma once

#include "engine/Runtime.h"
#include "engine/SimulatedClock.h"

#include <chrono>
#include <functional>
#include <thread>

// Drives a runtime on its simulated clock. Simulated time moves only through
// Advance; Until runs frames that take none of it while answers from other
// threads (a local server, a bus) come in, so no simulated deadline can pass
// while the test waits for them.
class FrameLoop {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit FrameLoop(Engine::Runtime& runtime) : _runtime(runtime) {}

    // Frames of 1/60 s until `seconds` of simulated time have passed.
    void Advance(double seconds)
    {
        for (double left = seconds; left > 1e-9; left -= kFrameSeconds)
            Frame(std::min(left, kFrameSeconds));
    }

    void Frame(double seconds = kFrameSeconds)
    {
        _runtime.simulatedClock()->Advance(seconds);
        _runtime.Tick();
    }

    // Frames of no simulated time until `done()`; false when it still is not after 20 s of real time.
    bool Until(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            Frame(0.0);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return true;
    }

private:
    Engine::Runtime& _runtime;
};
