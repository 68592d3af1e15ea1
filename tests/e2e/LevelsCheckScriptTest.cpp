// glyphica-levels check refuses a level whose lockers lesson could not end: the
// first locked cell's lock must point at a cell the player can select.
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using nlohmann::json;

json ShippedLevel(const std::string& name)
{
    std::ifstream file(std::filesystem::path(GLYPHICA_ASSETS_DIR) / "Levels" / (name + ".json"));
    return json::parse(file);
}

// An assets folder with level 1 and `second` as the catalogue.
void WriteAssets(const TempFolder& folder, const json& second)
{
    std::filesystem::create_directories(folder / "Levels");
    std::filesystem::create_directories(folder / "Settings");
    std::ofstream(folder / "Levels" / "level_001.json") << ShippedLevel("level_001").dump();
    std::ofstream(folder / "Levels" / "level_lock.json") << second.dump();
    const json index = {{"_levelsList", {{"levels", {{{"id", "level_001"}, {"variants", json::array()}},
                                                      {{"id", "level_lock"}, {"variants", json::array()}}}}}}};
    std::ofstream(folder / "Settings" / "LevelsData.json") << index.dump();
}

struct Check {
    int status = -1;
    std::string output;
};

Check RunCheck(const TempFolder& assets)
{
    ChildProcess child;
    Check check;
    if (!child.Spawn({(std::filesystem::path(GLYPHICA_BINARY_DIR) / "glyphica-levels").string(), "check", "--assets", assets.path().string()},
                     true, true))
        return check;
    for (int lines = 0; lines < 100; ++lines)
        check.output += child.ReadLine() + "\n";
    check.status = child.Wait();
    return check;
}

TEST(LevelsCheckScript, TheLockersLessonMustPointAtAnOpenCell)
{
    // Level 8 as shipped: its first lock (cell 1) faces cell 9 below, which starts open.
    const json shipped = ShippedLevel("level_008");
    ASSERT_EQ(shipped["puzzle"][1], "4");
    {
        TempFolder assets;
        WriteAssets(assets, shipped);
        const Check check = RunCheck(assets);
        EXPECT_EQ(check.status, 0) << check.output;
    }
    // Cell 9 locked in turn (towards cell 10, now empty): the level still solves, but the
    // lesson would select a locked cell and never end.
    json blocked = shipped;
    blocked["puzzle"][9] = "2";
    blocked["puzzle"][10] = "0";
    TempFolder assets;
    WriteAssets(assets, blocked);
    const Check check = RunCheck(assets);
    EXPECT_NE(check.status, 0);
    EXPECT_NE(check.output.find("the lockers tutorial would point at cell 9, which is not open"), std::string::npos) << check.output;
    EXPECT_NE(check.output.find("1 with problems"), std::string::npos) << check.output;
}

} // namespace
