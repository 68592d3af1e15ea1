// The programs beside the game, as an operator starts them: --help says what each
// does and exits 0; a wrong argument exits 2 with the usage and starts nothing.
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

struct ToolRun {
    int status = -1;
    std::string out, err;
};

// `command` through the shell, its outputs in files.
ToolRun RunTool(const std::string& command)
{
    TempFolder folder;
    const std::string out = (folder / "out").string(), err = (folder / "err").string();
    const int raw = std::system((command + " >'" + out + "' 2>'" + err + "' </dev/null").c_str());
    auto read = [](const std::string& file) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read(out), read(err)};
}

TEST(ToolsScript, HelpSaysWhatEachDoesAndAWrongArgumentIsAUsageError)
{
    const std::filesystem::path binaries = GLYPHICA_BINARY_DIR;
    const std::filesystem::path source = std::filesystem::path(GLYPHICA_ASSETS_DIR).parent_path();
    // ./test runs with no PATH: were it to start its run on a wrong argument, it would stop at once.
    const std::string test = "PATH= /bin/bash '" + (source / "test").string() + "'";
    const struct {
        std::string program;
        const char* says; // a line of what --help prints
    } tools[] = {
        {(binaries / "glyphica-levels").string(), "validates every level of the index"},
        {(binaries / "glyphica-avatars").string(), "Draws every avatar of the catalogue"},
        {(binaries / "glyphica-collector").string(), "Serves the in-house analytics batches"},
        {test, "builds and runs"},
    };
    for (const auto& tool : tools) {
        SCOPED_TRACE(tool.program);
        const ToolRun help = RunTool(tool.program + " --help");
        EXPECT_EQ(help.status, 0);
        EXPECT_TRUE(help.out.starts_with("usage: ")) << help.out;
        EXPECT_NE(help.out.find(tool.says), std::string::npos) << help.out;
        EXPECT_EQ(help.err, "");

        const ToolRun wrong = RunTool(tool.program + " --no-such-option");
        EXPECT_EQ(wrong.status, 2);
        EXPECT_NE(wrong.err.find("usage: "), std::string::npos) << wrong.err;
        EXPECT_EQ(wrong.out, "");
    }
}

// One strict reader of numbers, in the tools as in the game.
TEST(ToolsScript, NumbersAreReadStrictly)
{
    const std::string levels = (std::filesystem::path(GLYPHICA_BINARY_DIR) / "glyphica-levels").string();
    EXPECT_EQ(RunTool(levels + " show 3").status, 0);
    for (const char* number : {"' 3'", "+3", "3.0", "0x3"}) {
        SCOPED_TRACE(number);
        const ToolRun run = RunTool(levels + " show " + number);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("no level "), std::string::npos) << run.err;
    }
    EXPECT_EQ(RunTool(levels + " make --seed ' 7' --assets /nonexistent").status, 2);
}

} // namespace
