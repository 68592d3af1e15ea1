/*
 * Loads the sounds shipped with the program and measures their samples, so a badly exported file
 * fails here instead of being heard. Effects are checked for length, loudness and silent ends, and
 * the main theme for a smooth jump from its last sample to its first.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

float Peak(const AudioClip& clip)
{
    // Takes absolute values, so negative peaks count as well; an empty clip gives 0.
    float peak = 0.0f;
    for (float s : clip.samples())
        peak = std::max(peak, std::fabs(s));
    return peak;
}

// The largest jump between neighbouring samples: a click shows up as an outlier.
float LargestStep(const std::vector<float>& s)
{
    float largest = 0.0f;
    // Starts at 1 because each sample is compared with the one before it; fewer than two samples
    // give 0.
    for (std::size_t i = 1; i < s.size(); ++i)
        largest = std::max(largest, std::fabs(s[i] - s[i - 1]));
    return largest;
}

TEST(PackagedSoundsTest, EveryEffectLoadsIsAudibleAndStartsAndEndsOnSilence)
{
    const struct {
        const char* path;
        float minSeconds, maxSeconds;
    } effects[] = {
        {"Sounds/click.wav", 0.02f, 0.2f},
        {"Sounds/success.wav", 0.2f, 1.0f},
        {"Sounds/error.wav", 0.1f, 1.0f},
        {"Sounds/win.wav", 0.8f, 3.0f},
    };
    for (const auto& e : effects) {
        SCOPED_TRACE(e.path);
        const auto clip = AudioClip::Load(e.path);
        ASSERT_NE(clip, nullptr);
        EXPECT_GE(clip->length(), e.minSeconds);
        EXPECT_LE(clip->length(), e.maxSeconds);
        EXPECT_GT(Peak(*clip), 0.3f);
        EXPECT_LT(Peak(*clip), 1.0f) << "no clipping";
        // A clip that begins or ends away from zero makes the output jump, which is heard as a
        // click.
        EXPECT_LT(std::fabs(clip->samples().front()), 1e-3f);
        EXPECT_LT(std::fabs(clip->samples().back()), 1e-3f);
    }
}

TEST(PackagedSoundsTest, TheMainThemeLoopsWithoutASeam)
{
    const auto theme = AudioClip::Load("Sounds/main_theme.wav");
    ASSERT_NE(theme, nullptr);
    EXPECT_GE(theme->length(), 8.0f);
    const auto& s = theme->samples();
    const float seam = std::fabs(s.front() - s.back());
    // Measured against the theme's own steps, with one percent of slack. The fixed bound after it
    // still holds if the theme itself contains a large step.
    EXPECT_LE(seam, LargestStep(s) * 1.01f) << "the jump from the end back to the start is no bigger than any other";
    EXPECT_LT(seam, 0.05f);
}

} // namespace
} // namespace Engine
