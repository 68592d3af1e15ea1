/*
 * Checks that a headless AppSession measures text with a proportional font: four W's must come out
 * over twice as wide as four i's.
 */
#include "app/AppSession.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(AppSessionFontsTest, TheRuntimeMeasuresTextWithThePackagedFont)
{
    TempFolder data;
    LaunchOptions options;
    options.headless = true;
    AppSession session(options, data.path(), nullptr);
    const auto& metrics = session.runtime().fontMetrics();
    EXPECT_GT(metrics.MeasureWidth("", "WWWW", 40.0f), 2.0f * metrics.MeasureWidth("", "iiii", 40.0f));
}

} // namespace
