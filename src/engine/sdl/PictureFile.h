#pragma once

#include <filesystem>
#include <string>

struct SDL_Surface;

namespace Engine {

// A picture file (PNG, SVG, anything SDL_image reads) loaded for drawing at
// a size in pixels, so that no more pixels are kept than are shown: an SVG
// is rasterised to cover that size, a raster picture more than twice as
// large in both directions is shrunk to cover it. Either way the picture
// keeps its proportions.
class PictureFile {
public:
    // A size of 0 x 0 loads the picture at its own size. `ownWidth` is set to
    // a raster picture's own width, the most it can be loaded at (0 for an
    // SVG, which has no such limit). nullptr, with the reason in `error`, when
    // the file cannot be read.
    static SDL_Surface* Load(const std::filesystem::path& file, int width, int height, int& ownWidth,
                             std::string& error);
};

} // namespace Engine
