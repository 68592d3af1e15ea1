/*
 * Opens windows and probes for hardware rendering in environments where it cannot succeed, and
 * checks what is reported. ScopedEnvironment guards choose the environment first, because the
 * window and the probe are expected to answer from it. A refused renderer still yields a usable
 * software window, with the reason kept on it, while a failed probe puts its reason in the error
 * string.
 */
#include "engine/sdl/SdlWindow.h"

#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// SDL's dummy video driver has windows with framebuffers and no accelerated renderer.
TEST(SdlWindowTest, AnAcceleratedRendererThatCannotBeMadeFallsBackToSoftware)
{
    ScopedEnvironment driver("SDL_VIDEODRIVER", "dummy");
    const struct {
        SdlWindow::Renderer wanted;
        bool fallsBack;
    } cases[] = {{SdlWindow::Renderer::Software, false}, {SdlWindow::Renderer::Accelerated, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fallsBack);
        std::string error;
        auto window = SdlWindow::Open("test", 100, 200, c.wanted, error);
        ASSERT_TRUE(window) << error;
        EXPECT_EQ(window->rendererKind(), SdlWindow::Renderer::Software);
        EXPECT_EQ(window->rendererIdentity().driver, "software");
        EXPECT_TRUE(window->rendererIdentity().IsSoftwareRasteriser());
        // A fallback must begin its reason with this text, so find gives 0; a window that got the
        // software renderer it asked for must not contain it, giving npos.
        EXPECT_EQ(window->fallbackReason().find("no accelerated renderer"), c.fallsBack ? 0 : std::string::npos)
            << window->fallbackReason();
    }
}

TEST(SdlWindowTest, TheProbeSaysWhyThereIsNoAcceleratedRenderer)
{
    {
        ScopedEnvironment driver("SDL_VIDEODRIVER", "dummy");
        std::string error;
        EXPECT_FALSE(SdlWindow::ProbeAccelerated(error));
        EXPECT_NE(error.find("no accelerated renderer"), std::string::npos) << error;
    }
    {
        // The driver override goes too, since the dummy driver leads to the other message above.
        ScopedEnvironment driver("SDL_VIDEODRIVER", nullptr);
        ScopedEnvironment x11("DISPLAY", nullptr);
        ScopedEnvironment wayland("WAYLAND_DISPLAY", nullptr);
        std::string error;
        EXPECT_FALSE(SdlWindow::ProbeAccelerated(error));
        EXPECT_EQ(error, "neither DISPLAY nor WAYLAND_DISPLAY is set");
    }
}

} // namespace
} // namespace Engine
