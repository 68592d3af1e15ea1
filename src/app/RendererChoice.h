#pragma once

#include "engine/sdl/SdlWindow.h"

#include <optional>
#include <string>

// Which renderer the window gets: the one asked for with --renderer, or else
// the accelerated one unless it turns out to rasterise on the CPU (Mesa's
// llvmpipe on a machine without a GPU), where SDL's own software renderer
// draws the same pictures with a fraction of the memory and one thread. The
// accelerated renderer is tried in a child process, so the software GL stack
// it may load never enters the game's.
struct RendererChoice {
    Engine::SdlWindow::Renderer renderer = Engine::SdlWindow::Renderer::Software;
    std::string reason; // empty for an accelerated renderer chosen unasked

    // Before SDL's video starts.
    static RendererChoice For(std::optional<Engine::SdlWindow::Renderer> requested);
    // The one log line: the renderer the window has, and why.
    std::string Report(const Engine::SdlWindow& window) const;
};
