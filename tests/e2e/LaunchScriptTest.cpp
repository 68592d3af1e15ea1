#include "support/AssetsCopy.h"
#include "support/DriverProcess.h"
#include "support/DrivenGame.h"
#include "support/TempFolder.h"
#include "support/WindowProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A level that does not exist ends both front ends with the usage error status, 2.
TEST(LaunchScript, NoSuchLevelExitsTwoInBothFrontEnds)
{
    TempFolder data;
    const DriverRun headless = RunDriver(data.path(), "dump\n", {"--board", "99999"});
    EXPECT_EQ(headless.exitCode, 2);
    EXPECT_NE(headless.err.find("no such level"), std::string::npos) << headless.err;

    WindowLaunch launch;
    launch.video = "dummy";
    launch.args = {"--board", "99999"};
    const WindowRun window = RunWindow(data.path(), launch);
    EXPECT_EQ(window.status, 2) << window.err;
    EXPECT_NE(window.err.find("no such level"), std::string::npos) << window.err;
}

// The game, or a board, with what it needs to start missing or broken: both front ends
// say so and end with status 3 (a level past the last one stays a usage error, 2).
TEST(LaunchScript, WhatCannotStartSaysWhyAndExitsThreeInBothFrontEnds)
{
    AssetsCopy assets;
    const std::filesystem::path levels = assets.path() / "Levels";
    std::filesystem::remove(levels);
    std::filesystem::copy(std::filesystem::path(GLYPHICA_ASSETS_DIR) / "Levels", levels);
    std::ofstream(levels / "level_002.json", std::ios::trunc) << "{broken";
    std::filesystem::remove(levels / "level_003.json");
    const std::string nowhere = (assets.path() / "nowhere").string();
    const struct {
        std::vector<std::string> args;
        std::string assetsFolder;
        std::string reason;
    } cases[] = {
        {{}, nowhere, "error: The splash cannot be shown; the game cannot start"},
        {{"--board", "2"}, assets.path().string(), "level 'Levels/level_002.json' is unreadable: not valid JSON"},
        {{"--board", "3"}, assets.path().string(), "error: --board 3: Levels/level_003.json is missing from " + assets.path().string()},
    };
    for (const auto& c : cases) {
        for (const bool headless : {true, false}) {
            SCOPED_TRACE(c.reason + (headless ? " (headless)" : " (window)"));
            TempFolder data;
            WindowLaunch launch;
            launch.video = "dummy";
            launch.environment = {{"GLYPHICA_ASSETS", c.assetsFolder}};
            launch.args = c.args;
            if (headless)
                launch.args.insert(launch.args.begin(), {"--headless", "--script", "/dev/null"});
            launch.closeAfterMilliseconds = 20000; // a window left open, as a blank one once was
            const WindowRun run = RunWindow(data.path(), launch);
            EXPECT_EQ(run.status, 3) << run.err;
            EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
            EXPECT_EQ(run.err.find("no such level"), std::string::npos) << run.err;
        }
    }
}

// ALSA writes its own lines when the sound device cannot be opened (eight without a sound
// card); the player sees one line of the game's, the library's only when asked for.
TEST(LaunchScript, TheSoundLibrariesNotesReachTheTerminalOnlyWhenAskedFor)
{
    for (const bool asked : {false, true}) {
        TempFolder data;
        WindowLaunch launch;
        launch.video = "dummy";
        launch.environment = {{"SDL_AUDIODRIVER", "alsa"}, {"AUDIODEV", "glyphica-no-such-device"}};
        if (asked)
            launch.args = {"--library-logs"};
        launch.closeOnLog = "playing silently";
        const WindowRun run = RunWindow(data.path(), launch);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.err.find("info: No audio device (ALSA: "), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("ALSA lib ") != std::string::npos, asked) << run.err;
        EXPECT_EQ(run.err.find("warning:"), std::string::npos) << run.err;
    }
}

// A wrong option or argument ends the run with the usage error status, whatever comes with it.
TEST(LaunchScript, ABadCommandLineExitsTwoWithTheReason)
{
    TempFolder data;
    const struct {
        std::vector<std::string> args;
        std::string reason;
    } cases[] = {
        {{"--version", "--bogus"}, "glyphica: unknown option --bogus"},
        {{"--script", data.path().string()}, "glyphica: --script " + data.path().string() + ": a folder, not a file"},
        {{"--board", " 5"}, "glyphica: --board takes a level number from 1"},
        {{"--board", "3", "--board", "4"}, "glyphica: --board is given more than once"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        // RunWindow names only the data folder, so each option here is the only one of its kind.
        WindowLaunch launch;
        launch.video = "dummy";
        launch.args = {"--headless"};
        launch.args.insert(launch.args.end(), c.args.begin(), c.args.end());
        const WindowRun run = RunWindow(data.path(), launch);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.err.starts_with(c.reason + "\nusage:")) << run.err;
    }
}

TEST(LaunchScript, AnEmptyDataFolderIsRefusedWithTheUsage)
{
    for (const bool headless : {true, false}) {
        std::vector<std::string> args = {"--data-dir", ""};
        if (headless)
            args.insert(args.begin(), "--headless");
        TempFolder data;
        // RunWindow's own --data-dir comes first; the empty one after it is what is judged.
        WindowLaunch launch;
        launch.video = "dummy";
        launch.args = args;
        const WindowRun run = RunWindow(data.path(), launch);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_NE(run.err.find("--data-dir needs a folder"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("usage:"), std::string::npos) << run.err;
    }
}

// A second copy started on the folder a running copy plays on says so in one line and stops
// with 4, in both front ends, before it reads or writes anything there; the first plays on.
TEST(LaunchScript, ASecondCopyOnAFolderInUseStopsWithFour)
{
    TempFolder data;
    DrivenGame::PastTheTutorial(data, [](nlohmann::json& saves) { saves["gameSaves"]["levelIndex"] = 28; });
    DrivenGame::Game first(data.path());
    EXPECT_EQ(first.Do("wait 3")["header"]["play"]["labels"][1], "Level 29");

    const DriverRun headless = RunDriver(data.path(), "wait 1\ndump\nquit\n");
    WindowLaunch launch;
    launch.video = "dummy";
    launch.closeAfterMilliseconds = 5000; // should it open a window after all
    const WindowRun window = RunWindow(data.path(), launch);
    for (const auto& [status, err] : {std::pair{headless.exitCode, headless.err}, std::pair{window.status, window.err}}) {
        EXPECT_EQ(status, 4) << err;
        EXPECT_NE(err.find("is in use by another running copy of the game"), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
    EXPECT_TRUE(headless.Dumps().empty());

    EXPECT_EQ(first.Do("tap Play\nwait 1")["gameScreen"]["level"], 29);
    EXPECT_EQ(first.Quit(), 0) << first.err();
    // Once the first copy is gone, the folder is free.
    EXPECT_EQ(RunDriver(data.path(), "quit\n").exitCode, 0);
}

} // namespace
