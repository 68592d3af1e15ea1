/*
 * Checks how the game picks the folder for its saved data and what happens when that folder cannot
 * be used. `Locate` only works out a path, from an explicit override and two environment
 * variables; `Prepare` also creates the folder and logs an error on failure. The tests replace the
 * variables for a limited scope and keep all paths under a temporary folder.
 */
#include "engine/DataDirectory.h"

#include "support/LogCapture.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

using Engine::DataDirectory;

TEST(DataDirectoryTest, ChoosesOverrideThenXdgDataHomeThenHome)
{
    TempFolder folder;
    const std::string xdg = (folder / "xdg").string();
    const std::string home = (folder / "home").string();
    struct Case {
        const char* name;
        // An empty path means that no override was given.
        std::filesystem::path overridePath;
        // Null stands for an unset variable, which is a different case from one set to an empty
        // string.
        const char* xdgDataHome;
        const char* home;
        std::optional<std::filesystem::path> expected;
    };
    // Empty and relative values of XDG_DATA_HOME are passed over, as the XDG specification asks,
    // and the home folder is used. The override is taken as it is, without the application's name
    // added.
    const Case cases[] = {
        {"override wins", folder / "chosen", xdg.c_str(), home.c_str(), folder / "chosen"},
        {"XDG data home", {}, xdg.c_str(), home.c_str(), folder / "xdg" / "glyphica"},
        {"empty XDG data home", {}, "", home.c_str(), folder / "home" / ".local" / "share" / "glyphica"},
        {"relative XDG data home", {}, "relative/dir", home.c_str(),
         folder / "home" / ".local" / "share" / "glyphica"},
        {"no XDG data home", {}, nullptr, home.c_str(), folder / "home" / ".local" / "share" / "glyphica"},
        {"nothing set", {}, nullptr, nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both variables are replaced for this round only, so one case cannot leak into the next.
        ScopedEnvironment xdgVariable("XDG_DATA_HOME", c.xdgDataHome);
        ScopedEnvironment homeVariable("HOME", c.home);
        EXPECT_EQ(DataDirectory::Locate("glyphica", c.overridePath), c.expected);
    }
}

TEST(DataDirectoryTest, PrepareCreatesTheFolder)
{
    TempFolder folder;
    // Neither `a` nor `b` exists yet, so the missing parent has to be created as well.
    const auto prepared = DataDirectory::Prepare("glyphica", folder / "a" / "b");
    ASSERT_TRUE(prepared);
    EXPECT_EQ(*prepared, folder / "a" / "b");
    EXPECT_TRUE(std::filesystem::is_directory(*prepared));
}

TEST(DataDirectoryTest, PrepareLogsWhenThereIsNoPlace)
{
    TempFolder folder;
    // A plain file takes the name, so no folder can be made in its place or below it.
    std::ofstream(folder / "file") << "x";
    LogCapture log;
    EXPECT_FALSE(DataDirectory::Prepare("glyphica", folder / "file"));
    EXPECT_FALSE(DataDirectory::Prepare("glyphica", folder / "file" / "below"));
    {
        ScopedEnvironment xdgVariable("XDG_DATA_HOME", nullptr);
        ScopedEnvironment homeVariable("HOME", nullptr);
        EXPECT_FALSE(DataDirectory::Prepare("glyphica"));
    }
    // One error for each of the three refusals, so none is silent or reported twice.
    EXPECT_THAT(log.Errors(), testing::SizeIs(3));
}
