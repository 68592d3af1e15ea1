#include "engine/sdl/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <system_error>
#include <thread>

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

// In the targets' channel order (the window's framebuffer and the offscreen
// targets are XRGB), which SDL blends onto them with its fast blitters; other
// orders take its generic per-pixel path, several times slower.
SDL_Surface* InTargetOrder(SDL_Surface* surface)
{
    if (surface->format->format == SDL_PIXELFORMAT_ARGB8888)
        return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return converted;
}

// SVG: drawn at any size without loss.
bool Scalable(const std::filesystem::path& file)
{
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".svg";
}

// The bounds of the pixels that are not wholly transparent, a pixel wider all
// round (so that filtering at the edges reads what it read before); the whole
// surface when it has no alpha or nothing to cut.
SDL_Rect VisiblePart(SDL_Surface* surface)
{
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    const Uint32 alpha = surface->format->Amask;
    if (surface->format->BytesPerPixel != 4 || alpha == 0 || SDL_LockSurface(surface) != 0)
        return whole;
    int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if (row[x] & alpha) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = y;
            }
    }
    SDL_UnlockSurface(surface);
    if (x1 < 0)
        return {0, 0, 1, 1};
    x0 = std::max(0, x0 - 1), y0 = std::max(0, y0 - 1);
    x1 = std::min(surface->w - 1, x1 + 1), y1 = std::min(surface->h - 1, y1 + 1);
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The part of the surface (which is used up).
SDL_Surface* Cut(SDL_Surface* surface, const SDL_Rect& part)
{
    if (part.w == surface->w && part.h == surface->h)
        return surface;
    SDL_Surface* cut = SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, surface->format->format);
    if (cut) {
        SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(surface, &part, cut, nullptr);
    }
    SDL_FreeSurface(surface);
    return cut;
}

} // namespace

PictureFile::Picture PictureFile::Load(const std::filesystem::path& file, int width, int height)
{
    const bool sized = width > 0 && height > 0;
    Picture picture;
    SDL_Surface* surface = nullptr;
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
            picture.ownWidth = surface->w;
        if (surface && sized && surface->w > 2 * width && surface->h > 2 * height) {
            const double scale = std::max(static_cast<double>(width) / surface->w, static_cast<double>(height) / surface->h);
            surface = Shrink(surface, static_cast<int>(std::ceil(surface->w * scale)),
                             static_cast<int>(std::ceil(surface->h * scale)));
        }
    }
    if (!surface) {
        picture.error = IMG_GetError();
        return picture;
    }
    surface = InTargetOrder(surface);
    if (!surface) {
        picture.error = SDL_GetError();
        return picture;
    }
    picture.width = surface->w;
    picture.height = surface->h;
    picture.part = VisiblePart(surface);
    picture.surface = Cut(surface, picture.part);
    if (!picture.surface)
        picture.error = SDL_GetError();
    return picture;
}

PictureFile::Loading::Loading(std::vector<Request> requests) : _requests(std::move(requests)), _pictures(_requests.size())
{
    // The decoders' one-time set-up, before threads share them.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_TIF | IMG_INIT_WEBP);
    const std::size_t helpers = std::min<std::size_t>({_requests.size(), 3, std::max(1u, std::thread::hardware_concurrency()) - 1});
    try {
        for (std::size_t i = 0; i < helpers; ++i)
            _threads.emplace_back([this] {
                Work();
                // SDL keeps an error text per thread and frees it only for its own threads.
                SDL_TLSCleanup();
            });
    } catch (const std::system_error&) {
        // A platform without threads (the browser build): this thread does it all.
    }
    if (_threads.empty())
        Work();
}

PictureFile::Loading::~Loading()
{
    for (Picture& picture : Wait())
        SDL_FreeSurface(picture.surface);
}

void PictureFile::Loading::Work()
{
    for (std::size_t i = _next++; i < _requests.size(); i = _next++) {
        _pictures[i] = Load(_requests[i].file, _requests[i].width, _requests[i].height);
        ++_finished;
    }
}

std::vector<PictureFile::Picture>& PictureFile::Loading::Wait()
{
    for (std::thread& thread : _threads)
        if (thread.joinable())
            thread.join();
    return _pictures;
}

} // namespace Engine
