/*
 * Pairs a 32-bit surface in memory with a software renderer that draws into it, then reads the
 * result back from the surface, as single pixels or as a PNG, after flushing the renderer's queue.
 */
#include "engine/sdl/SdlOffscreenTarget.h"

#include "engine/Logger.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace Engine {

std::unique_ptr<SdlOffscreenTarget> SdlOffscreenTarget::Create(int width, int height)
{
    // A size out of range is adjusted, not refused: 0 x 20000 becomes 1 x 16384, so callers should
    // read width() and height() back.
    width = std::clamp(width, 1, 16384);
    height = std::clamp(height, 1, 16384);
    // As a window's framebuffer is, so pictures blend onto it as fast.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface) {
        Logger::Error(std::string("Cannot make an offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Logger::Error(std::string("Cannot make a software renderer: ") + SDL_GetError());
        // No object owns the surface yet, so it must be freed here.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlOffscreenTarget>(new SdlOffscreenTarget(surface, renderer));
}

SdlOffscreenTarget::~SdlOffscreenTarget()
{
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(_renderer);
    SDL_FreeSurface(_surface);
}

int SdlOffscreenTarget::width() const { return _surface->w; }
int SdlOffscreenTarget::height() const { return _surface->h; }

unsigned SdlOffscreenTarget::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= _surface->w || y >= _surface->h)
        return 0;
    SDL_RenderFlush(_renderer);
    // Rows are stepped by pitch, in bytes, since a row may be padded beyond w * 4.
    const auto* row = static_cast<const Uint8*>(_surface->pixels) + static_cast<std::ptrdiff_t>(y) * _surface->pitch;
    Uint32 raw;
    SDL_memcpy(&raw, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
    Uint8 r, g, b, a;
    // The format has no alpha channel, so a comes back as 255: a raw 0x00FF0000 (red) is returned
    // as 0xFF0000FF.
    SDL_GetRGBA(raw, _surface->format, &r, &g, &b, &a);
    return static_cast<unsigned>(r) << 24 | static_cast<unsigned>(g) << 16 | static_cast<unsigned>(b) << 8 | a;
}

bool SdlOffscreenTarget::SavePng(const std::filesystem::path& file) const
{
    SDL_RenderFlush(_renderer);
    if (IMG_SavePNG(_surface, file.string().c_str()) != 0) {
        Logger::Error("Cannot write " + file.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

} // namespace Engine
