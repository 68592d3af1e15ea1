/*
 * Checks the display facts that DeviceInfo derives from the runtime's screen: density, dpi, tablet
 * decision, swipe threshold, size and safe area. A GameRun owns a runtime and feeds it a Display,
 * after which the static DeviceInfo calls answer for that runtime. Most of the values are fixed at
 * their first reading, so a case that needs other metrics needs a new GameRun, while Show on an
 * existing run tests that the old answers hold.
 */
#include "game/device/DeviceInfo.h"

#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct Display {
    int width;
    int height;
    std::optional<Engine::DisplayMetrics> metrics;
};

// A run of the game on a display: a fresh runtime, which reads the display anew.
struct GameRun {
    explicit GameRun(const Display& display) { Show(display); }
    void Show(const Display& display)
    {
        runtime.screen().SetSize(display.width, display.height);
        runtime.screen().SetMetrics(display.metrics);
    }

    Engine::Runtime runtime;
};

TEST(DeviceInfoTest, TabletsAreDisplaysOfSixAndAHalfInchesOrMore)
{
    struct Case {
        Display display;
        bool tablet;
    };
    // The diagonal decides: 1080x2400 has about 2632 pixels corner to corner, which is 6.58 inches
    // at 400 dpi and 6.27 at 420. The 1600x2560 display comes to between nine and ten inches
    // whichever way its two dpi values are applied. Without metrics the answer is false.
    for (const Case& c : {Case{{1080, 2400, Engine::DisplayMetrics{2.5f, 400, 400}}, true},   // about 6.58 inches
                          Case{{1080, 2400, Engine::DisplayMetrics{2.625f, 420, 420}}, false}, // about 6.27 inches
                          Case{{1600, 2560, Engine::DisplayMetrics{2.0f, 320, 300}}, true},
                          Case{{1080, 2400, Engine::DisplayMetrics{2.5f, 0, 400}}, false}, // an axis without a dpi cannot be measured
                          Case{{1080, 2400, std::nullopt}, false}}) {
        GameRun run(c.display);
        EXPECT_EQ(DeviceInfo::isLargeDiagonal(), c.tablet) << c.display.width << "x" << c.display.height;
        EXPECT_EQ(DeviceInfo::isTablet(), c.tablet);
    }
}

TEST(DeviceInfoTest, TheSwipeThresholdIsASixthOfAnInchOrThreePercentOfTheHeight)
{
    struct Case {
        float dpi;
        float threshold;
    };
    // A dpi between 100 and 1000, both ends excluded, gives 0.16 of itself: 400 gives 64 and 999
    // gives 159.84. At 100, 1000 or 0 the dpi is disregarded and the height decides, 2000 * 0.03 =
    // 60.
    for (const Case& c : {Case{400, 64}, Case{100.5f, 16.08f}, Case{100, 60}, Case{1000, 60}, Case{999, 159.84f}, Case{0, 60}}) {
        GameRun run({1000, 2000, Engine::DisplayMetrics{1.0f, c.dpi, c.dpi}});
        EXPECT_NEAR(DeviceInfo::swipeOffsetThreshold(), c.threshold, 1e-3) << c.dpi;
    }
}

// The banner's height is sized once from the density and the tablet decision, so the
// display's facts are read once for the run: a later change is not seen.
TEST(DeviceInfoTest, EachValueIsReadOnceForTheRun)
{
    GameRun run({1080, 2400, Engine::DisplayMetrics{2.5f, 400, 400}});
    EXPECT_EQ(DeviceInfo::density(), 2.5f);
    EXPECT_EQ(DeviceInfo::dpi(), 400.0f);
    EXPECT_TRUE(DeviceInfo::isTablet());
    EXPECT_NEAR(DeviceInfo::swipeOffsetThreshold(), 64.0f, 1e-3);

    // Read anew, this display would be about 3.5 inches, no tablet, with a threshold of 420 * 0.16
    // = 67.2, so the old answers below can come only from the first reading.
    run.Show({720, 1280, Engine::DisplayMetrics{1.0f, 420, 420}});
    EXPECT_EQ(DeviceInfo::density(), 2.5f);
    EXPECT_EQ(DeviceInfo::screenScaleFactor(), 2.5f);
    EXPECT_EQ(DeviceInfo::dpi(), 400.0f);
    EXPECT_TRUE(DeviceInfo::isTablet());
    EXPECT_NEAR(DeviceInfo::swipeOffsetThreshold(), 64.0f, 1e-3);
    EXPECT_EQ(DeviceInfo::screenSize(), Engine::Vector2(720, 1280)) << "the screen's size is not a fact read once";
}

TEST(DeviceInfoTest, ASystemThatCannotTellGivesTheFallbacksForTheRun)
{
    GameRun run({540, 1170, std::nullopt});
    EXPECT_EQ(DeviceInfo::density(), 1.0f);
    EXPECT_EQ(DeviceInfo::screenScaleFactor(), 1.0f);
    EXPECT_EQ(DeviceInfo::dpi(), 0.0f);
    EXPECT_FALSE(DeviceInfo::isTablet());
    // The fallback dpi of 0 is outside the usable range, so the threshold comes from the height:
    // 1170 * 0.03 = 35.1.
    EXPECT_NEAR(DeviceInfo::swipeOffsetThreshold(), 1170 * 0.03f, 1e-3);

    // Fallbacks are held just like real readings: metrics that turn up later in the same run
    // change nothing.
    run.Show({540, 1170, Engine::DisplayMetrics{1.5f, 230, 250}});
    EXPECT_EQ(DeviceInfo::density(), 1.0f);
    EXPECT_EQ(DeviceInfo::dpi(), 0.0f);

    // The earlier run is still alive here, yet the static calls answer for the newer runtime. The
    // dpi of 240 is the mean of the axes' 230 and 250.
    GameRun next({540, 1170, Engine::DisplayMetrics{1.5f, 230, 250}});
    EXPECT_EQ(DeviceInfo::density(), 1.5f) << "a new run asks again";
    EXPECT_EQ(DeviceInfo::dpi(), 240.0f);
}

TEST(DeviceInfoTest, TheSafeAreaIsGivenAsFractionsOfTheScreen)
{
    GameRun run({1000, 2000, std::nullopt});
    EXPECT_EQ(DeviceInfo::screenSize(), Engine::Vector2(1000, 2000));
    EXPECT_EQ(DeviceInfo::screenSafeRect(), Engine::Rect(0, 0, 1, 1));
    // The pixel rectangle is divided by the screen size: 100 / 2000 = 0.05 for the top and 1800 /
    // 2000 = 0.9 for the height. Until an area is set, the whole screen counts as usable.
    run.runtime.screen().SetSafeArea({0, 100, 1000, 1800});
    EXPECT_EQ(DeviceInfo::screenSafeRect(), Engine::Rect(0, 0.05f, 1, 0.9f));
}

} // namespace
