/*
 * Measures text with real fonts and compares the widths with each other, with SDL_ttf's own glyph
 * advances and with the approximate metrics. The later tests cover the fallbacks: an unknown font
 * name measures as the default font, and a missing font file hands measuring over to the
 * approximation. Both also count the log messages, so the log capture starts before the metrics
 * are constructed.
 */
#include "engine/ApproximateFontMetrics.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/sdl/TtfFontCache.h"
#include "engine/sdl/TtfFontMetrics.h"

#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <SDL_ttf.h>

namespace Engine {
namespace {

TEST(TtfFontMetricsTest, WidthsFollowTheGlyphsAndScaleExactlyWithSize)
{
    const TtfFontMetrics metrics;
    const float wide = metrics.MeasureWidth("", "WWWW", 40.0f);
    const float narrow = metrics.MeasureWidth("", "iiii", 40.0f);
    EXPECT_GT(wide, 2.0f * narrow) << "a real font, not a fixed advance";
    // Doubling the size must double the width to float precision, which advances rounded
    // separately at each size would not guarantee.
    EXPECT_FLOAT_EQ(metrics.MeasureWidth("", "Glyphica", 80.0f), 2.0f * metrics.MeasureWidth("", "Glyphica", 40.0f));
    EXPECT_GT(metrics.MeasureWidth("DejaVuSans-Bold", "Glyphica", 40.0f), metrics.MeasureWidth("", "Glyphica", 40.0f));
    // One em of "M" in DejaVu Sans is a little under 0.9 em wide.
    EXPECT_NEAR(metrics.MeasureWidth("", "M", 100.0f), 86.0f, 3.0f);
    const float line = metrics.LineHeight("", 100.0f);
    EXPECT_GT(line, 100.0f);
    EXPECT_LT(line, 130.0f);
}

// Code points past U+FFFF take four UTF-8 bytes; each must still be one glyph
// of the font, not a box per byte or a missing-glyph box.
TEST(TtfFontMetricsTest, CharactersBeyondTheBasicPlaneAreMeasuredAsTheirGlyphs)
{
    const TtfFontMetrics metrics;
    TTF_Font* font = metrics.fonts()->Get("", TtfFontMetrics::kReferenceSize);
    ASSERT_NE(font, nullptr);
    constexpr Uint32 kDoubleStruckA = 0x1D538; // in DejaVu Sans
    ASSERT_TRUE(TTF_GlyphIsProvided32(font, kDoubleStruckA));
    int advance = 0;
    ASSERT_EQ(TTF_GlyphMetrics32(font, kDoubleStruckA, nullptr, nullptr, nullptr, nullptr, &advance), 0);
    const std::string a = "\xF0\x9D\x94\xB8";
    const float size = 50.0f;
    // The advance was read at the reference size, so it shrinks or grows by this ratio to match a
    // width at size 50.
    const float scale = size / static_cast<float>(TtfFontMetrics::kReferenceSize);
    EXPECT_NEAR(metrics.MeasureWidth("", a, size), static_cast<float>(advance) * scale, 0.5f);
    // Plain letters on both sides show that decoding takes exactly four bytes: one too many or too
    // few would disturb the second "A".
    EXPECT_NEAR(metrics.MeasureWidth("", "A" + a + "A", size),
                2.0f * metrics.MeasureWidth("", "A", size) + static_cast<float>(advance) * scale, 1.0f);
    // The other string is U+10FFFD, a private-use code point, used here for the width of the
    // missing glyph.
    EXPECT_NE(metrics.MeasureWidth("", a, size), metrics.MeasureWidth("", "\xF4\x8F\xBF\xBD", size))
        << "not the missing glyph";
}

TEST(TtfFontMetricsTest, NothingToMeasureIsZeroWide)
{
    const TtfFontMetrics metrics;
    EXPECT_EQ(metrics.MeasureWidth("", "", 40.0f), 0.0f);
    EXPECT_EQ(metrics.MeasureWidth("", "abc", 0.0f), 0.0f);
    EXPECT_EQ(metrics.MeasureWidth("", "abc", -5.0f), 0.0f);
    // The explicit length carries the zero byte and "cd" into the call, yet measuring must stop at
    // the zero.
    EXPECT_EQ(metrics.MeasureWidth("", std::string_view("ab\0cd", 5), 40.0f), metrics.MeasureWidth("", "ab", 40.0f));
}

TEST(TtfFontMetricsTest, AnUnknownFontIsTheDefaultWithOneWarning)
{
    LogCapture log;
    const TtfFontMetrics metrics;
    const float expected = metrics.MeasureWidth("", "Quote", 50.0f);
    EXPECT_FLOAT_EQ(metrics.MeasureWidth("NoSuchFont", "Quote", 50.0f), expected);
    // Width follows size, 20 / 50 = 0.4, and asking for the same unknown name again must not add a
    // warning.
    EXPECT_FLOAT_EQ(metrics.MeasureWidth("NoSuchFont", "Quote", 20.0f), expected * 0.4f);
    EXPECT_FLOAT_EQ(metrics.MeasureWidth("../Sounds/click", "Quote", 50.0f), expected);
    const auto warnings = log.Texts(LogLevel::Warning);
    // Three calls use two unknown names, so one warning per name makes two, in the order the names
    // were first asked for.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("NoSuchFont"), std::string::npos);
}

TEST(TtfFontMetricsTest, WithoutTheFontFileItFallsBackToApproximateMetrics)
{
    TempFolder empty;
    Runtime runtime;
    // The root has to move before the metrics are constructed, so that the font is looked for in
    // the empty folder.
    Resources::SetRoot(runtime, empty.path());
    LogCapture log;
    const TtfFontMetrics metrics;
    EXPECT_FALSE(metrics.fonts()->ok());
    EXPECT_EQ(log.Errors().size(), 1u);
    const ApproximateFontMetrics approximate;
    // Exact equality, with no tolerance, shows that the approximate result is passed through
    // unchanged.
    EXPECT_EQ(metrics.MeasureWidth("", "Quote", 50.0f), approximate.MeasureWidth("", "Quote", 50.0f));
    EXPECT_EQ(metrics.LineHeight("", 50.0f), approximate.LineHeight("", 50.0f));
}

} // namespace
} // namespace Engine
