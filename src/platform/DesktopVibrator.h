#pragma once

#include "platform/IVibrator.h"

namespace Platform {

// A desktop has no vibrator: nothing is felt and every query says so.
class DesktopVibrator final : public IVibrator {
public:
    bool hasVibratorService() const override { return false; }
    bool hasVibrator() const override { return false; }
    bool hasRootView() const override { return false; }
    int sdkLevel() const override { return -1; }

    void VibrateOneShot(std::int64_t, int) override {}
    void VibrateWaveform(std::span<const std::int64_t>, int) override {}
    void VibratePattern(std::span<const std::int64_t>, int) override {}
    void VibrateDefault() override {}
    bool PerformHapticFeedback(int, int) override { return false; }
};

} // namespace Platform
