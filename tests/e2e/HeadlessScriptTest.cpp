/*
 * Feeds scripts of one command per line to the headless driver and judges it by exit status, error
 * text and dumped JSON. Each test runs on its own temporary folder, so no saved state passes
 * between them. A failed script line gives status 1 but lets later lines run, while a refused
 * option gives 2.
 */
#include "support/DriverProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

TEST(HeadlessScript, BuildsElementsTapsOneAndDumps)
{
    TempFolder data;
    // Play spans x 20 to 220 and y 100 to 180, so the tap at 400 900 misses both elements.
    const DriverRun run = RunDriver(data.path(), "element Play 20 100 200 80\n"
                                                 "element Quit 20 300 200 80\n"
                                                 "tap Play\n"
                                                 "tapxy 400 900\n" // nothing there
                                                 "dump\n"
                                                 "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.Dumps();
    // Must stop the test on a mismatch, since dumps[0] is read below.
    ASSERT_EQ(dumps.size(), 1u);
    // Compares the whole array, so an event from the missed tap would fail it too.
    EXPECT_EQ(dumps[0]["events"], nlohmann::json::parse(R"([{"click":"Play"}])"));
    const auto& roots = dumps[0]["tree"];
    const auto found = std::find_if(roots.begin(), roots.end(), [](const nlohmann::json& root) { return root["name"] == "Elements"; });
    ASSERT_NE(found, roots.end());
    const auto& elements = *found;
    // Children keep script order: index 1 is Quit, the second element added.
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

// The game's own commands, and a line of bytes no terminal should get raw.
TEST(HeadlessScript, EachFailedLineIsOneErrorLineWithItsReason)
{
    TempFolder data;
    const DriverRun run = RunDriver(data.path(), "clock -5\nscreenshot\ndebug-menu\n\x01\x1b[2J\xff\nwait 0.1\ndump\n");
    EXPECT_EQ(run.exitCode, 1);
    std::vector<std::string> errors;
    std::istringstream lines(run.err);
    // Other output may share the stream; only error lines are compared.
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("error: "))
            errors.push_back(line);
    EXPECT_EQ(errors, (std::vector<std::string>{
                          R"(error: script line 1 failed: "clock -5": expected +SECONDS from +0 to +315360000, not "-5" (usage: clock +SECONDS))",
                          R"(error: script line 2 failed: "screenshot": expected FILE (usage: screenshot FILE))",
                          R"(error: script line 3 failed: "debug-menu": the debug menu opens over a screen, and none is shown yet)",
                          "error: script line 4 failed: \"\\u0001\\u001b[2J\xEF\xBF\xBD\": no command \"\\u0001\\u001b[2J\xEF\xBF\xBD\"",
                      }));
    // Searches the whole stream, including lines the filter above dropped.
    EXPECT_EQ(run.err.find_first_of("\x01\x1b\xff"), std::string::npos) << "no raw control byte reaches the terminal";
    EXPECT_EQ(run.Dumps().size(), 1u);
}

TEST(HeadlessScript, BadOptionsAreRefusedWithUsage)
{
    TempFolder data;
    // With an empty script, only the option can cause the failure.
    const DriverRun run = RunDriver(data.path(), "", {"--safe-area", "1,2,3"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("usage:"), std::string::npos);
}

} // namespace
