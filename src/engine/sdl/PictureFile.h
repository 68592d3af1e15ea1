#pragma once

#include <SDL_rect.h>

#include <filesystem>
#include <string>
#include <vector>

struct SDL_Surface;

namespace Engine {

// A picture file (PNG, SVG, anything SDL_image reads) loaded for drawing at
// a size in pixels, so that no more pixels are kept than are shown: an SVG
// is rasterised to cover that size, a raster picture more than twice as
// large in both directions is shrunk to cover it. Either way the picture
// keeps its proportions, and only its part that is not transparent is kept
// (layered pictures are mostly transparent).
class PictureFile {
public:
    struct Picture {
        SDL_Surface* surface = nullptr; // the part kept; the caller frees it
        int width = 0, height = 0;      // the whole picture, as loaded
        SDL_Rect part{0, 0, 0, 0};      // where the part lies in it
        int ownWidth = 0;               // a raster picture's own width, the most it loads at (0 for an SVG)
        std::string error;              // why there is no surface
    };

    struct Request {
        std::filesystem::path file;
        int width = 0, height = 0;
    };

    // A size of 0 x 0 loads the picture at its own size.
    static Picture Load(const std::filesystem::path& file, int width, int height);
    // Several at once, side by side on worker threads (a page's pictures
    // cost a frame one after the other); in the order asked.
    static std::vector<Picture> LoadAll(const std::vector<Request>& requests);
};

} // namespace Engine
