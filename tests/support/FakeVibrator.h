/*
 * Turns vibration requests into text lines whose first word tells which method was called, without
 * checking them against the capability fields. The queries and the result of PerformHapticFeedback
 * come straight from public fields, so a test shapes the device first and reads calls afterwards.
 */
#pragma once

#include "platform/IVibrator.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// A vibrator that records every call as one line ("feedback 3 2",
// "waveform 0,200,200,50 -1"), with the device's answers set by the test.
class FakeVibrator final : public Platform::IVibrator {
public:
    bool service = true;
    bool vibrator = true;
    bool rootView = true;
    int sdk = 30;
    bool feedbackPerformed = true;

    std::vector<std::string> calls;

    bool hasVibratorService() const override { return service; }
    bool hasVibrator() const override { return vibrator; }
    bool hasRootView() const override { return rootView; }
    int sdkLevel() const override { return sdk; }

    void VibrateOneShot(std::int64_t milliseconds, int amplitude) override
    {
        calls.push_back("oneshot " + std::to_string(milliseconds) + " " + std::to_string(amplitude));
    }
    void VibrateWaveform(std::span<const std::int64_t> timings, int repeat) override
    {
        calls.push_back("waveform " + Join(timings) + " " + std::to_string(repeat));
    }
    void VibratePattern(std::span<const std::int64_t> timings, int repeat) override
    {
        calls.push_back("pattern " + Join(timings) + " " + std::to_string(repeat));
    }
    void VibrateDefault() override { calls.push_back("default"); }
    bool PerformHapticFeedback(int feedbackConstant, int flags) override
    {
        // Recorded before the answer is given, so an attempt shows up even when feedbackPerformed
        // is false.
        calls.push_back("feedback " + std::to_string(feedbackConstant) + " " + std::to_string(flags));
        return feedbackPerformed;
    }

private:
    // Uses commas without spaces so the timings stay one word in the line: 0, 200 and 50 become
    // "0,200,50". An empty span gives empty text, leaving two spaces in a row.
    static std::string Join(std::span<const std::int64_t> timings)
    {
        std::string text;
        for (std::int64_t timing : timings)
            text += (text.empty() ? "" : ",") + std::to_string(timing);
        return text;
    }
};
