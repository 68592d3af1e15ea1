#include "support/DriverProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// A level that does not exist ends both front ends with the usage error status, 2.
TEST(LaunchScript, NoSuchLevelExitsTwoInBothFrontEnds)
{
    TempFolder data;
    const DriverRun headless = RunDriver(data.path(), "dump\n", {"--board", "99999"});
    EXPECT_EQ(headless.exitCode, 2);
    EXPECT_NE(headless.err.find("no such level"), std::string::npos) << headless.err;

    const auto [status, err] = RunWindow(data.path(), "dummy", 0, {"--board", "99999"});
    EXPECT_EQ(status, 2) << err;
    EXPECT_NE(err.find("no such level"), std::string::npos) << err;
}

TEST(LaunchScript, AnEmptyDataFolderIsRefusedWithTheUsage)
{
    for (const bool headless : {true, false}) {
        std::vector<std::string> args = {"--data-dir", ""};
        if (headless)
            args.insert(args.begin(), "--headless");
        TempFolder data;
        // RunWindow's own --data-dir comes first; the empty one after it is what is judged.
        const auto [status, err] = RunWindow(data.path(), "dummy", 0, args);
        EXPECT_EQ(status, 2) << err;
        EXPECT_NE(err.find("--data-dir needs a folder"), std::string::npos) << err;
        EXPECT_NE(err.find("usage:"), std::string::npos) << err;
    }
}

} // namespace
