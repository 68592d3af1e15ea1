#include "engine/sdl/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Engine {

namespace {

SDL_Surface* LoadSvg(const std::filesystem::path& file, int width, int height)
{
    SDL_RWops* data = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!data)
        return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(data, width, height);
    SDL_RWclose(data);
    return surface;
}

// Shrinks by halves, then to the size: one bilinear step of more than a half skips pixels.
SDL_Surface* Shrink(SDL_Surface* surface, int width, int height)
{
    SDL_Surface* current = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    while (current && (current->w > width || current->h > height)) {
        const int w = std::max(width, (current->w + 1) / 2), h = std::max(height, (current->h + 1) / 2);
        SDL_Surface* smaller = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (smaller && SDL_SoftStretchLinear(current, nullptr, smaller, nullptr) != 0) {
            SDL_FreeSurface(smaller);
            smaller = nullptr;
        }
        SDL_FreeSurface(current);
        current = smaller;
    }
    return current;
}

// SVG: drawn at any size without loss.
bool Scalable(const std::filesystem::path& file)
{
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".svg";
}

} // namespace

SDL_Surface* PictureFile::Load(const std::filesystem::path& file, int width, int height, int& ownWidth,
                               std::string& error)
{
    const bool sized = width > 0 && height > 0;
    SDL_Surface* surface = nullptr;
    ownWidth = 0;
    if (Scalable(file) && sized) {
        // Fitted inside the size at its own proportions; drawn stretched to other
        // proportions, it must cover the size instead.
        surface = LoadSvg(file, width, height);
        if (surface && (surface->w < width || surface->h < height)) {
            const double aspect = static_cast<double>(surface->w) / std::max(surface->h, 1);
            SDL_FreeSurface(surface);
            surface = LoadSvg(file, static_cast<int>(std::ceil(std::max<double>(width, height * aspect))), 0);
        }
    } else {
        surface = IMG_Load(file.string().c_str());
        if (surface && !Scalable(file))
            ownWidth = surface->w;
        if (surface && sized && surface->w > 2 * width && surface->h > 2 * height) {
            const double scale = std::max(static_cast<double>(width) / surface->w, static_cast<double>(height) / surface->h);
            surface = Shrink(surface, static_cast<int>(std::ceil(surface->w * scale)),
                             static_cast<int>(std::ceil(surface->h * scale)));
        }
    }
    if (!surface)
        error = IMG_GetError();
    return surface;
}

} // namespace Engine
