#pragma once

#include <SDL_rect.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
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

    // Several at once, side by side on worker threads while the caller goes
    // on (a page's pictures cost frames one after the other); at once where
    // there are no threads to spare (one core, the browser).
    class Loading {
    public:
        explicit Loading(std::vector<Request> requests);
        // Waits for the workers; frees the surfaces nobody took.
        ~Loading();
        Loading(const Loading&) = delete;
        Loading& operator=(const Loading&) = delete;

        bool done() const { return _finished == _requests.size(); }
        // Waits for the rest; the pictures in the order asked.
        std::vector<Picture>& Wait();

    private:
        void Work();

        std::vector<Request> _requests;
        std::vector<Picture> _pictures;
        std::atomic<std::size_t> _next = 0;
        std::atomic<std::size_t> _finished = 0;
        std::vector<std::thread> _threads;
    };
};

} // namespace Engine
