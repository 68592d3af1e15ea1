/*
 * Checks how a renderer is chosen and how the choice is reported. A renderer that was asked for is
 * taken as it is; otherwise the accelerated one is tried and software is the fallback, with the
 * reason kept for the report. SDL_VIDEODRIVER is set for the length of each test, so the results
 * do not depend on the machine's display.
 */
#include "app/RendererChoice.h"

#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

namespace {

using Renderer = Engine::SdlWindow::Renderer;

TEST(RendererChoiceTest, TheRendererAskedForIsTakenUntried)
{
    // Without a display a probe could only fail; asked for, nothing is tried.
    ScopedEnvironment driver("SDL_VIDEODRIVER", "no-such-driver");
    for (const Renderer renderer : {Renderer::Software, Renderer::Accelerated}) {
        const RendererChoice choice = RendererChoice::For(renderer);
        EXPECT_EQ(choice.renderer, renderer);
        EXPECT_EQ(choice.reason, "asked for with --renderer");
    }
}

TEST(RendererChoiceTest, WithoutAnAcceleratedRendererTheChoiceIsSoftwareAndSaysWhy)
{
    ScopedEnvironment driver("SDL_VIDEODRIVER", "dummy");
    const RendererChoice choice = RendererChoice::For(std::nullopt);
    EXPECT_EQ(choice.renderer, Renderer::Software);
    // A prefix check: what follows those words is left open.
    EXPECT_EQ(choice.reason.find("no accelerated renderer"), 0u) << choice.reason;
}

TEST(RendererChoiceTest, TheReportNamesTheRendererTheWindowGot)
{
    ScopedEnvironment driver("SDL_VIDEODRIVER", "dummy");
    // The last row ends in an open bracket because the rest of that reason is not fixed here.
    const struct {
        RendererChoice choice;
        const char* report;
    } cases[] = {
        {{Renderer::Software, "asked for with --renderer"}, "Renderer: software (asked for with --renderer)"},
        {{Renderer::Software, "the accelerated one rasterises on the CPU: opengl: llvmpipe"},
         "Renderer: software (the accelerated one rasterises on the CPU: opengl: llvmpipe)"},
        // The dummy driver has none, so the window says why it is software.
        {{Renderer::Accelerated, ""}, "Renderer: software (no accelerated renderer ("},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        std::string error;
        const auto window = Engine::SdlWindow::Open("test", 100, 200, c.choice.renderer, error);
        ASSERT_TRUE(window) << error;
        // rfind from position 0 can match at the start alone, so this asks whether the report
        // begins with the expected text.
        EXPECT_EQ(c.choice.Report(*window).rfind(c.report, 0), 0u) << c.choice.Report(*window);
    }
}

} // namespace
