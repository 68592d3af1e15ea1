#include "engine/ApproximateFontMetrics.h"
#include "engine/Resources.h"
#include "engine/sdl/TtfFontCache.h"
#include "engine/sdl/TtfFontMetrics.h"

#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(TtfFontMetricsTest, WidthsFollowTheGlyphsAndScaleExactlyWithSize)
{
    const TtfFontMetrics metrics;
    const float wide = metrics.MeasureWidth("", "WWWW", 40.0f);
    const float narrow = metrics.MeasureWidth("", "iiii", 40.0f);
    EXPECT_GT(wide, 2.0f * narrow) << "a real font, not a fixed advance";
    EXPECT_FLOAT_EQ(metrics.MeasureWidth("", "Glyphica", 80.0f), 2.0f * metrics.MeasureWidth("", "Glyphica", 40.0f));
    EXPECT_GT(metrics.MeasureWidth("DejaVuSans-Bold", "Glyphica", 40.0f), metrics.MeasureWidth("", "Glyphica", 40.0f));
    // One em of "M" in DejaVu Sans is a little under 0.9 em wide.
    EXPECT_NEAR(metrics.MeasureWidth("", "M", 100.0f), 86.0f, 3.0f);
    const float line = metrics.LineHeight("", 100.0f);
    EXPECT_GT(line, 100.0f);
    EXPECT_LT(line, 130.0f);
}

TEST(TtfFontMetricsTest, NothingToMeasureIsZeroWide)
{
    const TtfFontMetrics metrics;
    EXPECT_EQ(metrics.MeasureWidth("", "", 40.0f), 0.0f);
    EXPECT_EQ(metrics.MeasureWidth("", "abc", 0.0f), 0.0f);
    EXPECT_EQ(metrics.MeasureWidth("", "abc", -5.0f), 0.0f);
    EXPECT_EQ(metrics.MeasureWidth("", std::string_view("ab\0cd", 5), 40.0f), metrics.MeasureWidth("", "ab", 40.0f));
}

TEST(TtfFontMetricsTest, AnUnknownFontIsTheDefaultWithOneWarning)
{
    LogCapture log;
    const TtfFontMetrics metrics;
    const float expected = metrics.MeasureWidth("", "Quote", 50.0f);
    EXPECT_FLOAT_EQ(metrics.MeasureWidth("NoSuchFont", "Quote", 50.0f), expected);
    EXPECT_FLOAT_EQ(metrics.MeasureWidth("NoSuchFont", "Quote", 20.0f), expected * 0.4f);
    EXPECT_FLOAT_EQ(metrics.MeasureWidth("../Sounds/click", "Quote", 50.0f), expected);
    const auto warnings = log.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("NoSuchFont"), std::string::npos);
}

TEST(TtfFontMetricsTest, WithoutTheFontFileItFallsBackToApproximateMetrics)
{
    TempFolder empty;
    const auto previousRoot = Resources::Root();
    Resources::SetRoot(empty.path());
    {
        LogCapture log;
        const TtfFontMetrics metrics;
        EXPECT_FALSE(metrics.fonts()->ok());
        EXPECT_EQ(log.Errors().size(), 1u);
        const ApproximateFontMetrics approximate;
        EXPECT_EQ(metrics.MeasureWidth("", "Quote", 50.0f), approximate.MeasureWidth("", "Quote", 50.0f));
        EXPECT_EQ(metrics.LineHeight("", 50.0f), approximate.LineHeight("", 50.0f));
    }
    Resources::SetRoot(previousRoot);
}

} // namespace
} // namespace Engine
