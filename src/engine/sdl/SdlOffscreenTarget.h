#pragma once

#include <filesystem>
#include <memory>

struct SDL_Renderer;
struct SDL_Surface;

namespace Engine {

// A software renderer drawing into a surface in memory: pictures without a
// display or a video driver (screenshots, tests, benchmarks).
class SdlOffscreenTarget {
public:
    // nullptr (logged) when the surface or renderer cannot be made.
    static std::unique_ptr<SdlOffscreenTarget> Create(int width, int height);
    ~SdlOffscreenTarget();
    SdlOffscreenTarget(const SdlOffscreenTarget&) = delete;
    SdlOffscreenTarget& operator=(const SdlOffscreenTarget&) = delete;

    SDL_Renderer* renderer() const { return _renderer; }
    SDL_Surface* surface() const { return _surface; }
    int width() const;
    int height() const;

    // Both draw what the renderer still has queued first.
    // The pixel at (x, y) from the top left, as 0xRRGGBBAA; 0 outside.
    unsigned Pixel(int x, int y) const;
    // False (logged) when the file cannot be written.
    bool SavePng(const std::filesystem::path& file) const;

private:
    SdlOffscreenTarget(SDL_Surface* surface, SDL_Renderer* renderer) : _surface(surface), _renderer(renderer) {}

    SDL_Surface* _surface;
    SDL_Renderer* _renderer;
};

} // namespace Engine
