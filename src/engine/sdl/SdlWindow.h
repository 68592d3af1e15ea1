#pragma once

#include "engine/DisplayMetrics.h"

#include <memory>
#include <optional>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace Engine {

// A resizable desktop window with a renderer: hardware accelerated when it
// can be, the software renderer otherwise.
class SdlWindow {
public:
    // A window of about `width` x `height` pixels, shrunk at the same
    // proportions when the display is smaller. nullptr, with the reason in
    // `error`, when there is no display to open it on.
    static std::unique_ptr<SdlWindow> Open(const std::string& title, int width, int height, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return _window; }
    SDL_Renderer* renderer() const { return _renderer; }
    // In SDL's window units, and in output pixels (more on high-density displays).
    void WindowSize(int& width, int& height) const;
    void PixelSize(int& width, int& height) const;
    // The physical facts of the display the window is on: its dpi, and the
    // output pixels per window unit as the density. None when SDL cannot tell.
    std::optional<DisplayMetrics> Metrics() const;
    void Present();

private:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer) : _window(window), _renderer(renderer) {}

    SDL_Window* _window;
    SDL_Renderer* _renderer;
};

} // namespace Engine
