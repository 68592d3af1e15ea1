#pragma once

#include "engine/Color.h"
#include "engine/sdl/ShapeMesh.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/IRenderer.h"

#include <SDL_pixels.h>
#include <SDL_rect.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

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
// Render clears and draws; presenting is the caller's.
class SdlRenderer final : public IRenderer {
public:
    SdlRenderer(SDL_Renderer* renderer, std::shared_ptr<TtfFontCache> fonts);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void SetClearColor(Color color) { _clearColor = color; }
    void Render(Runtime& runtime) override;

    // What the last frame drew.
    const DrawList& drawList() const { return _drawList; }
    std::size_t drawCalls() const { return _drawCalls; }

private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        long lastUsed = 0;
    };

    void DrawImage(const DrawEntry& entry, const Matrix2D& toTarget);
    void DrawLabel(const DrawEntry& entry, const Matrix2D& toTarget);
    void DrawParticles(const DrawEntry& entry, const Matrix2D& worldToTarget);
    void DrawTextured(const Texture& texture, const Rect& local, const Rect& uv, const Matrix2D& toTarget,
                      Color color, const ShapeFill& fill = {});
    bool DrawUprightShape(const Rect& rect, float radius, const Matrix2D& toTarget, Color color);
    const Texture* Disc(int radius, SDL_Color rgb);
    void ApplyClip(const DrawEntry& entry);
    void ReapplyClip();
    void Flush();
    const Texture* Sprite(const std::string& path);
    const Texture* Text(const std::string& font, int pixelSize, const std::string& text, Color color);
    template <class Cache> void EvictUnused(Cache& cache, std::size_t limit);

    SDL_Renderer* _renderer;
    std::shared_ptr<TtfFontCache> _fonts;
    Color _clearColor = Color::Black();
    DrawList _drawList;
    ShapeMesh _shapes;
    ShapeMesh _textured;
    int _targetWidth = 0, _targetHeight = 0;
    float _scaleX = 1.0f, _scaleY = 1.0f;
    float _screenHeight = 0.0f;
    bool _clipSet = false;
    Rect _clip;
    SDL_Rect _clipRect{0, 0, 0, 0};
    long _frame = 0;
    std::size_t _drawCalls = 0;
    std::unordered_map<std::string, Texture> _sprites; // by path; a null texture: missing, warned once
    std::unordered_map<std::string, Texture> _texts;   // by font, pixel size and text
    std::unordered_map<std::uint64_t, Texture> _discs; // corner discs by radius in pixels and colour
};

} // namespace Engine
