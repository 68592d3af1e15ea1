#pragma once

#include "engine/DisplayMetrics.h"
#include "engine/sdl/SdlRendererIdentity.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Window;

namespace Engine {

// A resizable desktop window with a renderer: SDL's own software renderer
// drawing into the window's framebuffer, or an accelerated one.
class SdlWindow {
public:
    enum class Renderer { Software, Accelerated };

    // A window of about `width` x `height` pixels, shrunk at the same
    // proportions when the display is smaller, with the renderer asked for;
    // an accelerated renderer that cannot be made falls back to software
    // (see rendererKind and fallbackReason). nullptr, with the reason in
    // `error`, when there is no display to open it on.
    static std::unique_ptr<SdlWindow> Open(const std::string& title, int width, int height, Renderer renderer,
                                           std::string& error);
    // The accelerated renderer SDL would give a window now, made on a hidden
    // window and torn down again with SDL's video; nullopt, with the reason
    // in `error`, when there is none (or no display).
    static std::optional<SdlRendererIdentity> ProbeAccelerated(std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return _window; }
    SDL_Renderer* renderer() const { return _renderer; }
    Renderer rendererKind() const { return _rendererKind; }
    // Why an accelerated renderer asked for is software; empty otherwise.
    const std::string& fallbackReason() const { return _fallbackReason; }
    SdlRendererIdentity rendererIdentity() const { return SdlRendererIdentity::Of(_renderer); }
    // In SDL's window units, and in output pixels (more on high-density displays).
    void WindowSize(int& width, int& height) const;
    void PixelSize(int& width, int& height) const;
    // The physical facts of the display the window is on: its dpi, and the
    // output pixels per window unit as the density. None when SDL cannot tell.
    std::optional<DisplayMetrics> Metrics() const;
    // Shows what was drawn: on the software renderer only the regions given
    // (pixels from the top left), on an accelerated one the whole frame.
    void Present(const std::vector<SDL_Rect>& regions);

private:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer, Renderer kind, std::string fallbackReason)
        : _window(window), _renderer(renderer), _rendererKind(kind), _fallbackReason(std::move(fallbackReason))
    {
    }
    // SDL's video on a display the player can see; false, with the reason, otherwise.
    static bool StartVideo(std::string& error);

    SDL_Window* _window;
    SDL_Renderer* _renderer;
    Renderer _rendererKind;
    std::string _fallbackReason;
};

} // namespace Engine
