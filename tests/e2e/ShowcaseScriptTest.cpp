/*
 * Runs the showcase scene through the headless driver and the windowed program, and checks what a
 * player or a shell user would notice. Driver tests pass a whole script at once, then read the
 * dumps it left, the screenshot it wrote or the error text. Window tests look only at the exit
 * status and the error output. Positions and sizes are in a screen of 540 by 1170.
 */
#include "support/DriverProcess.h"
#include "support/TempFolder.h"
#include "support/WindowProcess.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

namespace {

// The showcase is what the driver shows until the game's screens exist.
TEST(ShowcaseScript, TypingTappingAndPressingPlayThrough)
{
    TempFolder data;
    const DriverRun run = RunDriver(data.path(), "wait 0.5\n"
                                                 "dump\n"
                                                 "type Q\n"   // wrong: nothing changes
                                                 "type IIKAAO\n" // the open cells in reading order
                                                 "wait 0.5\n"
                                                 "tap Face\n"
                                                 "tap Face\n"
                                                 "dump\n"
                                                 "quit\n",
                                 {"--showcase"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 2u);
    // Rows are separated by a slash, an underscore is an open cell and # is a blocked one.
    // Counting from 0 without the slashes, the open cells are 1, 7, 13, 16, 19 and 22, which take
    // I, I, K, A, A and O.
    EXPECT_EQ(dumps[0]["showcase"]["board"], "T_ME#F/L_ES#L/I_E#_N/#_RR_W");
    EXPECT_EQ(dumps[0]["showcase"]["selected"], 1);
    EXPECT_EQ(dumps[1]["showcase"]["board"], "TIME#F/LIES#L/IKE#AN/#ARROW");
    // With every cell solved there is nothing left to select, which is reported as -1.
    EXPECT_EQ(dumps[1]["showcase"]["selected"], -1);
    EXPECT_EQ(dumps[1]["showcase"]["presses"], 2);
}

TEST(ShowcaseScript, ArrowsAndTapsMoveTheSelection)
{
    TempFolder data;
    const DriverRun run = RunDriver(data.path(), "key right\ndump\nkey left\nkey left\ndump\ntap Cell22\ndump\n"
                                                 "tap Cell0\ndump\nquit\n", {"--showcase"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 4u);
    // From cell 1 the right arrow skips the solved cells 2 to 6 and stops at 7, the next open one.
    // Two steps left then go to 1 and around to 22.
    EXPECT_EQ(dumps[0]["showcase"]["selected"], 7);
    EXPECT_EQ(dumps[1]["showcase"]["selected"], 22) << "left from the first open cell wraps to the last";
    EXPECT_EQ(dumps[2]["showcase"]["selected"], 22);
    EXPECT_EQ(dumps[3]["showcase"]["selected"], 22) << "a solved cell cannot be selected";
}

TEST(ShowcaseScript, TheSafeAreaInsetsTheContent)
{
    TempFolder data;
    const DriverRun plain = RunDriver(data.path(), "wait 0.1\ndump\n", {"--showcase"});
    // The two runs differ only in the insets, so a difference in position can come from nothing
    // else.
    const DriverRun inset = RunDriver(data.path(), "wait 0.1\ndump\n", {"--showcase", "--safe-area", "0,90,0,60"});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    ASSERT_EQ(inset.exitCode, 0) << inset.err;
    const auto plainDumps = plain.Dumps(), insetDumps = inset.Dumps();
    // Guards the [0] accesses below, which would be undefined on an empty list.
    ASSERT_FALSE(plainDumps.empty() || insetDumps.empty());
    const auto* before = FindInTree(plainDumps[0]["tree"], "Title");
    const auto* after = FindInTree(insetDumps[0]["tree"], "Title");
    ASSERT_TRUE(before && after);
    // A rect is left, top, width, height, so index 1 is the top edge.
    EXPECT_NEAR((*after)["rect"][1].get<double>() - (*before)["rect"][1].get<double>(), 90.0, 1.0)
        << "the title moves down below the notch";
    const auto* safe = FindInTree(insetDumps[0]["tree"], "Safe");
    ASSERT_TRUE(safe);
    // 90 comes off the top and 60 off the bottom, which leaves a height of 1020 over the full
    // width of 540.
    const std::vector<double> expected = {0, 90, 540, 1170 - 90 - 60};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR((*safe)["rect"][i].get<double>(), expected[i], 0.5) << i;
}

TEST(ShowcaseScript, ScreenshotsArePhoneSizedPngs)
{
    TempFolder data;
    const auto file = data / "shot.png";
    const DriverRun run = RunDriver(data.path(), "wait 0.5\nscreenshot " + file.string() + "\nquit\n", {"--showcase"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // A PNG may load in various pixel layouts. Converting to RGBA32 fixes the byte order as red,
    // green, blue, alpha, which the colour check below relies on.
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(picture->w, 540);
    EXPECT_EQ(picture->h, 1170);
    // Pixel (5, 5): five rows down, counted in `pitch` bytes because rows may be padded, then five
    // pixels of four bytes each.
    const auto* corner = static_cast<const Uint8*>(picture->pixels) + 5 * picture->pitch + 5 * 4;
    EXPECT_EQ((std::vector<int>{corner[0], corner[1], corner[2]}), (std::vector<int>{0xF6, 0xF0, 0xE4}))
        << "warm paper";
    SDL_FreeSurface(picture);

    // The parent folders do not exist, so the file cannot be written; the run must fail with a
    // message instead of ending as if the picture had been saved.
    const DriverRun refused = RunDriver(data.path(), "screenshot " + (data / "missing/dir/shot.png").string() + "\n", {"--showcase"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("Cannot write"), std::string::npos) << refused.err;
}

TEST(ShowcaseScript, TheWindowRunsAndClosesCleanly)
{
    TempFolder data;
    // SDL's dummy video driver: a real window and event loop, drawn in software, shown nowhere.
    WindowLaunch launch;
    launch.video = "dummy";
    // Nobody is there to close the window, so the helper ends the run after three seconds.
    launch.closeAfterMilliseconds = 3000;
    const WindowRun run = RunWindow(data.path(), launch);
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST(ShowcaseScript, WithoutADisplayTheWindowSaysSoInOneLine)
{
    // No display variables and SDL left to choose (it would fall back to an
    // invisible offscreen window), and a driver that cannot start.
    for (const char* video : {static_cast<const char*>(nullptr), "no-such-driver"}) {
        TempFolder data;
        WindowLaunch launch;
        launch.video = video;
        const WindowRun run = RunWindow(data.path(), launch);
        // Checked first, because -1 would also pass the non-zero check on the next line.
        ASSERT_NE(run.status, -1) << "it must not crash";
        EXPECT_NE(run.status, 0);
        // One newline means exactly one line of output, with no further SDL messages around it.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        // The message must point to the way of running that needs no display.
        EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
    }
}

} // namespace
