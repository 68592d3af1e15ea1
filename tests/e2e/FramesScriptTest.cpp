#include "support/AssetsCopy.h"
#include "support/DriverProcess.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"
#include "support/WindowProcess.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

using Json = nlohmann::json;

// The loading ends soon, so its polls do not run frames through the whole script.
struct QuickLoading : AssetsCopy {
    QuickLoading() { SetRecord("FirebaseConfig", {{"m_waitRemotesTimeout", 0.5}}); }
};

long Frames(const Json& dump, const char* count) { return dump["frames"][count].get<long>(); }

// The headless driver runs every frame and reports what the window would have
// done with them: run a frame only when one is due, draw it only when the picture changed.
TEST(FramesScript, TheBoardIsDrawnOnlyWhileSomethingChanges)
{
    TempFolder data;
    const QuickLoading assets;
    const ScopedEnvironment environment("GLYPHICA_ASSETS", assets.path().c_str());
    const DriverRun run = RunDriver(data.path(),
                                    "wait 2\ndump\n"
                                    "wait 10\ndump\n"
                                    "type H\ndump\nwait 2\ndump\n"
                                    "wait 10\ndump\n"
                                    "tapxy 5 5\ndump\nwait 1\ndump\n",
                                    {"--board", "1", "--stats"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 7u);
    for (const Json& dump : dumps) {
        EXPECT_EQ(Frames(dump, "missed"), 0) << dump["frames"];
        EXPECT_EQ(Frames(dump, "drawn") + Frames(dump, "skipped"), dump["frame"].get<long>());
    }
    // The board's first frames are drawn, then it rests: ten seconds without a frame drawn, and
    // none run but for an answer a worker thread hands back (the analytics' come when they come).
    constexpr long kHandBacks = 2;
    EXPECT_GT(Frames(dumps[0], "drawn"), 0);
    EXPECT_EQ(Frames(dumps[1], "drawn"), Frames(dumps[0], "drawn"));
    EXPECT_LE(Frames(dumps[1], "run") - Frames(dumps[0], "run"), kHandBacks);
    EXPECT_EQ(Frames(dumps[1], "skipped") - Frames(dumps[0], "skipped"), 600);
    // A right letter: its key press and the cell's animations are drawn, then it rests again.
    EXPECT_GT(Frames(dumps[2], "drawn"), Frames(dumps[1], "drawn"));
    EXPECT_GT(Frames(dumps[3], "drawn"), Frames(dumps[2], "drawn"));
    EXPECT_EQ(Frames(dumps[4], "drawn"), Frames(dumps[3], "drawn"));
    EXPECT_LE(Frames(dumps[4], "run") - Frames(dumps[3], "run"), kHandBacks);
    // A tap on nothing runs its frames but changes nothing to draw.
    EXPECT_GT(Frames(dumps[5], "run"), Frames(dumps[4], "run"));
    EXPECT_EQ(Frames(dumps[6], "drawn"), Frames(dumps[4], "drawn"));

    const Json& last = dumps.back()["frames"];
    const std::regex line(R"(stats: [0-9.]+ s, frames drawn (\d+), skipped (\d+), run (\d+)\n)");
    std::smatch found;
    ASSERT_TRUE(std::regex_search(run.err, found, line)) << run.err;
    EXPECT_EQ(std::stol(found[1]), last["drawn"].get<long>());
    EXPECT_EQ(std::stol(found[2]), last["skipped"].get<long>());
    EXPECT_EQ(std::stol(found[3]), last["run"].get<long>());
}

TEST(FramesScript, TheWindowReportsItsFramesWhenAsked)
{
    TempFolder data;
    const QuickLoading assets;
    WindowLaunch launch;
    launch.video = "dummy";
    launch.args = {"--board", "1", "--stats"};
    launch.environment = {{"GLYPHICA_ASSETS", assets.path().string()}};
    launch.closeOnLog = "Loading completed";
    const WindowRun run = RunWindow(data.path(), launch);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::regex line(R"(stats: [0-9.]+ s, frames drawn (\d+), skipped (\d+), run (\d+)\n)");
    std::smatch found;
    ASSERT_TRUE(std::regex_search(run.err, found, line)) << run.err;
    EXPECT_GT(std::stol(found[1]), 0);
    EXPECT_LE(std::stol(found[1]), std::stol(found[3]));
}

} // namespace
