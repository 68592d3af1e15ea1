#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace Platform {

// The device's vibration services as the host hands them out: the system
// vibrator, the vibration-effect factory and the player view's haptic
// feedback. On a device without them the queries answer "none" and the calls
// do nothing.
class IVibrator {
public:
    virtual ~IVibrator() = default;

    // The vibrator of the device the game runs on (the desktop has none).
    static std::unique_ptr<IVibrator> ForThisDevice();

    // Whether the system vibrator service could be taken at all.
    virtual bool hasVibratorService() const = 0;
    // The service's own answer: is there hardware that vibrates.
    virtual bool hasVibrator() const = 0;
    // Whether the host's player view could be taken (it performs haptic feedback).
    virtual bool hasRootView() const = 0;
    // The system's API level; -1 when it cannot be read.
    virtual int sdkLevel() const = 0;

    // A one-shot effect of `milliseconds` at `amplitude` (1..255, or -1 for the system default).
    virtual void VibrateOneShot(std::int64_t milliseconds, int amplitude) = 0;
    // A waveform effect: off/on timings in milliseconds, `repeat` the index to loop from or -1.
    virtual void VibrateWaveform(std::span<const std::int64_t> timings, int repeat) = 0;
    // The pre-effect call with the same pattern, for systems that have no effects.
    virtual void VibratePattern(std::span<const std::int64_t> timings, int repeat) = 0;
    // The platform's default short vibration.
    virtual void VibrateDefault() = 0;
    // The view's haptic feedback; true when the view performed it.
    virtual bool PerformHapticFeedback(int feedbackConstant, int flags) = 0;
};

} // namespace Platform
