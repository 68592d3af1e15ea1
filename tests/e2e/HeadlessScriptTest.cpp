/*
 * Checks the driver's script language and its exit status without starting a board: 0 when every
 * line worked, 1 when a line failed, 2 when the options were refused.
 */
#include "support/DriverProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(HeadlessScript, BuildsElementsTapsOneAndDumps)
{
    TempFolder data;
    const DriverRun run = RunDriver(data.path(), "element Play 20 100 200 80\n"
                                                 "element Quit 20 300 200 80\n"
                                                 "tap Play\n"
                                                 "tapxy 400 900\n" // nothing there
                                                 "dump\n"
                                                 "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 1u);
    // Play covers x 20 to 220 and y 100 to 180, Quit y 300 to 380. The tap at 400, 900 misses
    // both, so one click is all that is recorded.
    EXPECT_EQ(dumps[0]["events"], nlohmann::json::parse(R"([{"click":"Play"}])"));
    const auto& roots = dumps[0]["tree"];
    // Found by name, so the test does not depend on which other roots the tree holds or on their
    // order.
    const auto found = std::find_if(roots.begin(), roots.end(), [](const nlohmann::json& root) { return root["name"] == "Elements"; });
    ASSERT_NE(found, roots.end());
    const auto& elements = *found;
    EXPECT_EQ(elements["children"][1]["rect"], nlohmann::json({20, 300, 200, 80}));
}

TEST(HeadlessScript, FailedLinesSetTheExitStatusAndNameTheLine)
{
    TempFolder data;
    const DriverRun run = RunDriver(data.path(), "wait 0.1\nfly away\ndump\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("script line 2"), std::string::npos) << run.err;
    EXPECT_EQ(run.Dumps().size(), 1u); // the rest of the script still ran
}

TEST(HeadlessScript, BadOptionsAreRefusedWithUsage)
{
    TempFolder data;
    const DriverRun run = RunDriver(data.path(), "", {"--safe-area", "1,2,3"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("usage:"), std::string::npos);
}

} // namespace
