#pragma once

#include "engine/Color.h"
#include "engine/sdl/DamageRegions.h"
#include "engine/sdl/PictureFile.h"
#include "engine/sdl/ShapeMesh.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/IRenderer.h"

#include <SDL_pixels.h>
#include <SDL_rect.h>
#include <SDL_render.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Surface;

namespace Engine {

class Graphic;
class TtfFontCache;

// Draws the scene's UI with an SDL renderer (a window's, or a software one
// on a surface). World space (screen pixels, y up) is stretched over the
// renderer's output, so a window with more pixels than the screen reports
// (high-density displays) still shows the whole screen. Upright shapes are
// rectangle fills with anti-aliased corners copied from cached discs;
// turned, scaled unevenly or partly filled ones are meshes (ShapeMesh),
// batched until a texture or a clip change forces a draw. Sprites come from
// PNG files through SDL_image; labels are rendered a run at a time by
// SDL_ttf in their colour (faded by alpha); particle pieces are meshes in
// the shape batch. Masks are clip rectangles.
//
// On a software renderer, whose target keeps its pixels from one frame to
// the next, a frame draws only what changed since the frame before: it
// remembers how each entry looked and which pixels it covered, and draws
// again, clipped, the regions where something moved, appeared, disappeared,
// changed its look or its place in the drawing order. The first frame, a
// new target size or screen, a scene change and Invalidate() draw the whole
// target, and so does every frame on an accelerated renderer.
// Render draws; presenting is the caller's (regions() says what changed).
class SdlRenderer final : public IRenderer {
public:
    SdlRenderer(SDL_Renderer* renderer, std::shared_ptr<TtfFontCache> fonts);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void SetClearColor(Color color);
    void Render(Runtime& runtime) override;
    // The target lost its picture (a window exposed): the next frame draws it whole.
    void Invalidate() { _wholeNext = true; }

    // What the last frame drew.
    const DrawList& drawList() const { return _drawList; }
    std::size_t drawCalls() const { return _drawCalls; }
    // The bytes of sprite and text textures kept for later frames.
    std::size_t textureBytes() const;
    // Sprites and texts together keep to the budget, least recently drawn
    // going first; those of things no longer shown at all (a page closed, a
    // screen left) keep to the smaller share. Those an element still shown
    // drew before (the sizes of a text growing and shrinking in a loop) stay
    // within the budget.
    static constexpr std::size_t kTextureBudget = 8u << 20;
    static constexpr std::size_t kLeftTextureBudget = 128u << 10;

    // The rectangles of the target it drew, in pixels from the top left:
    // the whole target, or the regions that changed (none when nothing did).
    const std::vector<SDL_Rect>& regions() const { return _regions; }

private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        // Sprites: the whole picture as loaded, the part of it the texture
        // holds (what is not transparent), and a raster picture's own width,
        // the most it is loaded at (0: an SVG, no limit).
        int pictureWidth = 0, pictureHeight = 0;
        SDL_Rect part{0, 0, 0, 0};
        int ownWidth = 0;
        long lastUsed = 0;
        bool left = false;    // last drawn by things no longer shown
        bool loading = false; // a sprite on its way (SdlRenderer::_loading)
    };
    // How a texture is turned on the target: by quarters, clockwise as SDL counts, after a flip or none.
    struct Turn {
        double degrees;
        SDL_RendererFlip flip;
    };
    // How an entry looked when it was last drawn, to tell whether it changed.
    struct Drawn {
        std::uint64_t look = 0;
        std::uint64_t plainLook = 0;   // a plain rectangle's look but for its alpha; 0 for anything else
        SDL_Rect bounds{0, 0, 0, 0};   // the target pixels it covers (at most)
        std::vector<Texture*> textures; // the cached textures it draws with
        std::size_t index = 0;         // its place in the draw list
        long frame = 0;                // the last frame it was in the list
        float shown = 0.0f;            // a plain rectangle's share of its colour on the target (Shown)
        float drift = 0.0f;            // levels its pixels may be off, shown by blending steps (Deepen)
    };
    struct Changed {
        std::size_t index;
        Drawn* drawn;
        Uint8 step; // a plain rectangle that only grew more opaque: the alpha of the step; else 0
    };
    // A plain rectangle on top of a picture that stays as it is, which grew
    // more opaque: only the step is blended over its last picture.
    struct Deepening {
        std::size_t index;
        Drawn* drawn;
        SDL_Rect pixels;
        Uint8 step;
    };

    // The turn of a texture drawn through `toTarget` (its own space y up, the
    // target's y down) when it lands on the target's axes; none otherwise.
    static std::optional<Turn> QuarterTurn(const Matrix2D& toTarget);
    // A picture as that turn shows it (the surface is used up).
    static SDL_Surface* Turned(SDL_Surface* surface, const Turn& turn);
    bool PictureIsNew(Runtime& runtime);
    void FindChanges(const Matrix2D& worldToTarget, bool whole);
    void KeepDeepenings(const SDL_Rect* regions, std::size_t count);
    void Deepen(const Deepening& deepening);
    void Measure(const DrawEntry& entry, const Matrix2D& worldToTarget, Drawn& drawn);
    void DrawRegion(const SDL_Rect& region, bool whole, const Matrix2D& worldToTarget);
    void DrawImage(const DrawEntry& entry, const Matrix2D& toTarget);
    void DrawLabel(const DrawEntry& entry, const Matrix2D& toTarget);
    void DrawParticles(const DrawEntry& entry, const Matrix2D& worldToTarget);
    template <class Use> void ForEachRun(const DrawEntry& entry, const Matrix2D& toTarget, Use&& use);
    void DrawTextured(const Texture& texture, const Rect& local, const Rect& uv, const Matrix2D& toTarget,
                      Color color, const ShapeFill& fill = {}, const Rect* within = nullptr);
    bool DrawUprightShape(const Rect& rect, float radius, const Matrix2D& toTarget, Color color);
    const Texture* Disc(int radius, SDL_Color rgba);
    void FillPixels(const SDL_Rect& fill, Color color);
    static bool Tiled(const SDL_Rect& fill, Color color);
    static float Shown(const SDL_Rect& fill, Color color);
    static Uint8 DeepeningStep(const Drawn& drawn, const DrawEntry& entry, const SDL_Rect& pixels);
    const Texture* Tile(SDL_Color rgb);
    SDL_Rect ClipPixels(const Rect& clip) const;
    SDL_Rect PlainRectangle(const DrawEntry& entry, const Matrix2D& worldToTarget) const;
    void ApplyClip(const DrawEntry& entry);
    void ReapplyClip();
    void Flush();
    Texture* Sprite(const std::string& path, Vector2 drawn);
    static bool Wants(const Texture& sprite, bool fresh, Vector2 drawn);
    void LoadSprites(const Matrix2D& worldToTarget);
    void InstallLoaded();
    Texture* Install(const std::string& path, Texture& sprite, bool fresh, PictureFile::Picture& picture);
    Texture* Text(const std::string& font, int pixelSize, const std::string& text, Color color,
                  const std::optional<Turn>& turn = std::nullopt);
    // Each returns the bytes it freed.
    template <class Cache> std::size_t EvictUnused(Cache& cache);
    std::size_t KeepToBudget();

    SDL_Renderer* _renderer;
    std::shared_ptr<TtfFontCache> _fonts;
    Color _clearColor = Color::Black();
    DrawList _drawList;
    ShapeMesh _shapes;
    ShapeMesh _textured;
    int _targetWidth = 0, _targetHeight = 0;
    float _scaleX = 1.0f, _scaleY = 1.0f;
    float _screenHeight = 0.0f;
    SDL_Rect _region{0, 0, 0, 0};   // what the frame draws now
    SDL_Rect _clipRect{0, 0, 0, 0}; // what SDL clips to: the region, cut by the entry's masks
    long _frame = 0;
    std::size_t _drawCalls = 0;
    bool _keepsPixels = false; // a software target: partial frames are possible
    bool _wholeNext = true;
    int _lastScene = -1;
    SDL_Rect _lastTarget{0, 0, 0, 0};
    Vector2 _lastScreen;
    std::unordered_map<const Graphic*, Drawn> _drawn;
    std::vector<SDL_Rect> _entryBounds; // of this frame's entries, in order
    std::vector<std::pair<std::size_t, SDL_Rect>> _covers; // this frame's opaque plain rectangles, in order
    std::vector<Changed> _changed; // this frame's new and changed entries
    std::vector<Deepening> _deepenings;
    DamageRegions _damage;
    std::vector<SDL_Rect> _regions;
    std::unordered_map<std::string, Texture> _sprites; // by path; a null texture: missing, warned once, or loading
    std::unique_ptr<PictureFile::Loading> _loading;    // the sprites a page brought, on their way
    std::vector<std::string> _loadingPaths;            // in the order asked
    std::unordered_map<std::string, Texture> _texts;   // by font, pixel size and text
    std::unordered_map<std::uint64_t, Texture> _discs; // corner discs by radius in pixels, colour and alpha
    std::unordered_map<std::uint64_t, Texture> _tiles; // opaque tiles for translucent fills, by colour
};

} // namespace Engine
