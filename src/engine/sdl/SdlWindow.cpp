/*
 * Opens a desktop window through SDL, picks its renderer, and puts finished frames on screen.
 * Opening and probing both begin by starting SDL's video, and a successful start is paired with
 * one shutdown: on a failed open, at the end of a probe, or in the destructor. The renderer kind
 * settled while opening later decides how a frame is presented. Failures come back as a null or
 * empty result with the reason in the caller's string.
 */
#include "engine/sdl/SdlWindow.h"

#include "engine/Logger.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>

namespace Engine {

// On true the caller holds one start of the video subsystem and must quit it; on false nothing is
// left to undo.
bool SdlWindow::StartVideo(std::string& error)
{
    // With no display server SDL falls back to its invisible offscreen driver;
    // a window nobody can see is no use, so say there is no display instead.
    const bool driverChosen = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
#if defined(__linux__) && !defined(__ANDROID__)
    // Either variable is enough to go on, and a driver named in SDL_VIDEODRIVER skips this test
    // and the one after initialisation.
    if (!driverChosen && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
        error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // The driver name can be null, which a string_view must not be built from.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!driverChosen && (driver == "offscreen" || driver == "dummy")) {
        error = "no display server could be reached";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, int width, int height, Renderer wanted,
                                           std::string& error)
{
    if (!StartVideo(error))
        return nullptr;
    SDL_Rect usable{0, 0, width, height};
    // Taller than nine tenths of the usable height gets shrunk: with 1000 usable, a 900 x 1800
    // request has a limit of 900, so shrink is 0.5 and the window opens at 450 x 900.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && height > usable.h * 9 / 10) {
        // Keep the phone's proportions on a display shorter than the phone.
        const double shrink = usable.h * 0.9 / height;
        width = std::max(1, static_cast<int>(width * shrink));
        height = std::max(1, static_cast<int>(height * shrink));
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, 160, 240);
    SDL_Renderer* renderer = nullptr;
    std::string fallbackReason;
    if (wanted == Renderer::Accelerated) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer)
            fallbackReason = std::string("no accelerated renderer (") + SDL_GetError() + ")";
    }
    // Settled before the software attempt, since afterwards a non-null renderer no longer tells
    // which kind it is.
    const Renderer made = renderer ? Renderer::Accelerated : Renderer::Software;
    if (!renderer) {
        // Left to itself, SDL would show the software renderer's framebuffer
        // through an accelerated renderer again.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        error = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // From here the object owns the window, the renderer and the video start, and its destructor
    // releases them.
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer, made, std::move(fallbackReason)));
}

std::optional<SdlRendererIdentity> SdlWindow::ProbeAccelerated(std::string& error)
{
    if (!StartVideo(error))
        return std::nullopt;
    std::optional<SdlRendererIdentity> identity;
    if (SDL_Window* window = SDL_CreateWindow("probe", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 64, 64,
                                              SDL_WINDOW_HIDDEN)) {
        if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) {
            identity = SdlRendererIdentity::Of(renderer);
            SDL_DestroyRenderer(renderer);
        }
        // SDL's error is read before the window is destroyed, as later SDL calls may replace it.
        if (!identity)
            error = std::string("no accelerated renderer (") + SDL_GetError() + ")";
        SDL_DestroyWindow(window);
    } else {
        error = SDL_GetError();
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return identity;
}

SdlWindow::~SdlWindow()
{
    // The renderer goes before the window it draws to, and video is quit last because both depend
    // on it.
    SDL_DestroyRenderer(_renderer);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::WindowSize(int& width, int& height) const { SDL_GetWindowSize(_window, &width, &height); }

void SdlWindow::PixelSize(int& width, int& height) const
{
    if (SDL_GetRendererOutputSize(_renderer, &width, &height) != 0)
        WindowSize(width, height);
}

std::optional<DisplayMetrics> SdlWindow::Metrics() const
{
    const int display = SDL_GetWindowDisplayIndex(_window);
    float diagonal = 0, horizontal = 0, vertical = 0;
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, &horizontal, &vertical) != 0)
        return std::nullopt;
    int windowWidth = 0, windowHeight = 0, pixelWidth = 0, pixelHeight = 0;
    WindowSize(windowWidth, windowHeight);
    PixelSize(pixelWidth, pixelHeight);
    DisplayMetrics metrics;
    // A window 800 units wide with 1600 output pixels gives 2.0; a zero width on either side gives
    // 1.0.
    metrics.density = windowWidth > 0 && pixelWidth > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(windowWidth) : 1.0f;
    metrics.xdpi = horizontal;
    metrics.ydpi = vertical;
    return metrics;
}

void SdlWindow::Present(const std::vector<SDL_Rect>& regions)
{
    if (_rendererKind == Renderer::Accelerated) {
        SDL_RenderPresent(_renderer);
        return;
    }
    // The software renderer draws into the window's framebuffer, which
    // presenting would copy to the screen whole.
    if (regions.empty())
        return;
    // SDL queues drawing commands, so they must be carried out before the framebuffer's regions
    // are copied to the screen.
    SDL_RenderFlush(_renderer);
    SDL_UpdateWindowSurfaceRects(_window, regions.data(), static_cast<int>(regions.size()));
}

} // namespace Engine
