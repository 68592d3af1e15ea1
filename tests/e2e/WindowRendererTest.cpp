#include "support/TempFolder.h"
#include "support/WindowProcess.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string_view>

namespace {

// SDL's offscreen video driver with Mesa forced onto its CPU rasteriser: the
// accelerated renderer there is llvmpipe, as on a desktop without a GPU.
// (Where Mesa's EGL is missing there is no accelerated renderer at all.)
WindowLaunch SoftwareGlMachine(std::vector<std::string> args)
{
    WindowLaunch launch;
    launch.video = "offscreen";
    launch.args = std::move(args);
    launch.environment = {{"LIBGL_ALWAYS_SOFTWARE", "1"},
                          {"__EGL_VENDOR_LIBRARY_FILENAMES", "/usr/share/glvnd/egl_vendor.d/50_mesa.json"}};
    launch.closeOnLog = "Renderer: ";
    return launch;
}

std::vector<std::string> RendererLines(const std::string& err)
{
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
        if (line.find("Renderer: ") != std::string::npos)
            lines.push_back(line);
    return lines;
}

TEST(WindowRenderer, ASoftwareRasteriserIsPassedOverWithoutLoadingIt)
{
    TempFolder data;
    std::string maps;
    WindowLaunch launch = SoftwareGlMachine({});
    launch.whileRunning = [&](pid_t pid) {
        std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
        maps.assign(std::istreambuf_iterator<char>(in), {});
    };
    const WindowRun run = RunWindow(data.path(), launch);
    EXPECT_EQ(run.status, 0) << run.err;
    const auto lines = RendererLines(run.err);
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_NE(lines[0].find("Renderer: software ("), std::string::npos) << lines[0];
    if (lines[0].find("rasterises on the CPU") != std::string::npos)
        EXPECT_NE(lines[0].find("llvmpipe"), std::string::npos) << lines[0];
    else
        EXPECT_NE(lines[0].find("no accelerated renderer"), std::string::npos) << lines[0];
    // The accelerated renderer was tried in a child: none of its driver is in the game.
    ASSERT_FALSE(maps.empty());
    for (const char* library : {"_dri.so", "libLLVM", "libEGL_mesa", "libGLX_mesa"})
        EXPECT_EQ(maps.find(library), std::string::npos) << library << " is mapped";
}

TEST(WindowRenderer, TheRendererAskedForIsTheOneUsed)
{
    const struct {
        const char* option;
        std::vector<const char*> expected; // one of
    } cases[] = {
        {"software", {"Renderer: software (asked for with --renderer)"}},
        // Accelerated even when it is llvmpipe; software only when there is none.
        {"accelerated", {"Renderer: accelerated (opengl", "Renderer: software (no accelerated renderer"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        TempFolder data;
        WindowLaunch launch = SoftwareGlMachine({"--renderer", c.option});
        // Mesa keeps allocations past exit; in the sanitizer build they are not ours to answer for.
        if (std::string_view(c.option) == "accelerated")
            launch.environment.emplace_back("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1");
        const WindowRun run = RunWindow(data.path(), launch);
        EXPECT_EQ(run.status, 0) << run.err;
        const auto lines = RendererLines(run.err);
        ASSERT_EQ(lines.size(), 1u) << run.err;
        EXPECT_TRUE(std::any_of(c.expected.begin(), c.expected.end(),
                                [&](const char* text) { return lines[0].find(text) != std::string::npos; }))
            << lines[0];
    }
}

TEST(WindowRenderer, AnUnknownRendererIsRefused)
{
    TempFolder data;
    const WindowRun run = RunWindow(data.path(), SoftwareGlMachine({"--renderer", "vulkan"}));
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--renderer takes software or accelerated"), std::string::npos) << run.err;
}

} // namespace
