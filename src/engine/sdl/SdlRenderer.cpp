#include "engine/sdl/SdlRenderer.h"

#include "engine/Logger.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/sdl/TtfFontCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr std::size_t kTextCacheLimit = 768;
constexpr std::size_t kDiscCacheLimit = 128;

Uint8 Byte(float channel) { return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

ShapeFill FillOf(const Image& image)
{
    ShapeFill fill;
    fill.amount = image.fillAmount();
    fill.origin = image.fillOrigin();
    fill.clockwise = image.fillClockwise();
    switch (image.fillMethod()) {
    case Image::FillMethod::None: fill.method = ShapeFill::Method::Full; break;
    case Image::FillMethod::Horizontal: fill.method = ShapeFill::Method::Horizontal; break;
    case Image::FillMethod::Vertical: fill.method = ShapeFill::Method::Vertical; break;
    case Image::FillMethod::Radial: fill.method = ShapeFill::Method::Radial360; break;
    }
    return fill;
}

// A centred part of `rect` with the given aspect ratio (width / height).
Rect FitAspect(const Rect& rect, float aspect)
{
    if (!(aspect > 0.0f) || rect.height <= 0.0f)
        return rect;
    if (rect.width / rect.height > aspect) {
        const float width = rect.height * aspect;
        return {rect.x + (rect.width - width) * 0.5f, rect.y, width, rect.height};
    }
    const float height = rect.width / aspect;
    return {rect.x, rect.y + (rect.height - height) * 0.5f, rect.width, height};
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::shared_ptr<TtfFontCache> fonts)
    : _renderer(renderer), _fonts(std::move(fonts))
{
}

SdlRenderer::~SdlRenderer()
{
    for (auto* cache : {&_sprites, &_texts})
        for (auto& [key, texture] : *cache)
            if (texture.texture)
                SDL_DestroyTexture(texture.texture);
    for (auto& [key, texture] : _discs)
        if (texture.texture)
            SDL_DestroyTexture(texture.texture);
}

void SdlRenderer::Render(Runtime& runtime)
{
    ++_frame;
    _drawCalls = 0;
    const Screen& screen = runtime.screen();
    Canvas::FitRootCanvases(screen);
    _drawList.Build(runtime);

    SDL_GetRendererOutputSize(_renderer, &_targetWidth, &_targetHeight);
    _scaleX = static_cast<float>(_targetWidth) / static_cast<float>(screen.width());
    _scaleY = static_cast<float>(_targetHeight) / static_cast<float>(screen.height());
    _screenHeight = static_cast<float>(screen.height());
    // World (y up, screen pixels) to target (y down, output pixels).
    const Matrix2D worldToTarget{_scaleX, 0, 0, -_scaleY, 0, static_cast<float>(_targetHeight)};

    SDL_RenderSetClipRect(_renderer, nullptr);
    _clipSet = false;
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, Byte(_clearColor.r), Byte(_clearColor.g), Byte(_clearColor.b), 255);
    SDL_RenderClear(_renderer);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);

    for (const DrawEntry& entry : _drawList.entries()) {
        if (entry.color.a <= 0.0f && entry.image)
            continue;
        ApplyClip(entry);
        const Matrix2D toTarget = worldToTarget * entry.matrix;
        if (entry.image)
            DrawImage(entry, toTarget);
        else if (entry.label)
            DrawLabel(entry, toTarget);
        else if (entry.particles)
            DrawParticles(entry, worldToTarget);
    }
    Flush();
    SDL_RenderSetClipRect(_renderer, nullptr);
    EvictUnused(_texts, kTextCacheLimit);
    EvictUnused(_discs, kDiscCacheLimit);
}

void SdlRenderer::ApplyClip(const DrawEntry& entry)
{
    if (entry.clipped == _clipSet && (!entry.clipped || entry.clip == _clip))
        return;
    Flush();
    _clipSet = entry.clipped;
    _clip = entry.clip;
    if (entry.clipped) {
        const int x0 = static_cast<int>(std::lround(entry.clip.x * _scaleX));
        const int x1 = static_cast<int>(std::lround(entry.clip.xMax() * _scaleX));
        const int y0 = static_cast<int>(std::lround((_screenHeight - entry.clip.yMax()) * _scaleY));
        const int y1 = static_cast<int>(std::lround((_screenHeight - entry.clip.y) * _scaleY));
        // An empty clip would mean "no clip" to SDL; a pixel off screen clips everything instead.
        _clipRect = x1 > x0 && y1 > y0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{-1, -1, 1, 1};
    }
    ReapplyClip();
}

void SdlRenderer::ReapplyClip()
{
    SDL_RenderSetClipRect(_renderer, _clipSet ? &_clipRect : nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::Flush()
{
    if (_shapes.empty())
        return;
    SDL_RenderGeometry(_renderer, nullptr, _shapes.vertices().data(), static_cast<int>(_shapes.vertices().size()),
                       _shapes.indices().data(), static_cast<int>(_shapes.indices().size()));
    ++_drawCalls;
    _shapes.Clear();
}

void SdlRenderer::DrawImage(const DrawEntry& entry, const Matrix2D& toTarget)
{
    const Image& image = *entry.image;
    const ShapeFill fill = FillOf(image);
    if (image.hasSprite()) {
        if (const Texture* sprite = Sprite(image.sprite())) {
            const Rect area = image.preserveAspect()
                                  ? FitAspect(entry.rect, static_cast<float>(sprite->width) / sprite->height)
                                  : entry.rect;
            DrawTextured(*sprite, area, {0, 0, 1, 1}, toTarget, entry.color, fill);
        }
        return;
    }
    Rect rect = entry.rect;
    float radius = 0.0f;
    if (image.shape() == Image::Shape::RoundedRectangle) {
        radius = image.cornerRadius();
    } else if (image.shape() == Image::Shape::Circle) {
        const float side = std::min(rect.width, rect.height);
        const Vector2 centre = rect.center();
        rect = {centre.x - side * 0.5f, centre.y - side * 0.5f, side, side};
        radius = side * 0.5f;
    }
    if (image.outlineWidth() > 0.0f) {
        _shapes.AddRoundedRectOutline(rect, radius, image.outlineWidth(), toTarget, entry.color);
        return;
    }
    const bool whole = fill.method == ShapeFill::Method::Full || fill.amount >= 1.0f;
    const bool upright = toTarget.IsAxisAligned() && toTarget.a > 0.0f && toTarget.d < 0.0f &&
                         std::fabs(toTarget.a + toTarget.d) <= 1e-4f * toTarget.a;
    if (whole && upright && DrawUprightShape(rect, radius, toTarget, entry.color))
        return;
    _shapes.AddRoundedRect(rect, radius, toTarget, entry.color, fill);
}

// Every piece goes into the shape batch: one geometry call for a whole burst.
void SdlRenderer::DrawParticles(const DrawEntry& entry, const Matrix2D& worldToTarget)
{
    const ParticleSystem& system = *entry.particles;
    const Matrix2D toTarget = worldToTarget * system.SimulationToWorld(entry.matrix);
    system.ForEachPiece(entry.color, [&](const ParticleSystem::Piece& piece) {
        _shapes.AddRoundedRect(piece.rect, piece.radius, toTarget * piece.matrix, piece.color);
    });
}

// An upright, unrotated shape on whole pixels: rectangles are plain fills,
// and a rounded one is a cross of fills with its four corners copied from the
// quadrants of one anti-aliased disc mask per radius. The software renderer
// rasterises triangles slowly (each through a scratch surface the size of its
// bounds), and most of a screen is such shapes.
bool SdlRenderer::DrawUprightShape(const Rect& rect, float radius, const Matrix2D& toTarget, Color color)
{
    const Vector2 topLeft = toTarget.Apply({rect.x, rect.yMax()});
    const Vector2 bottomRight = toTarget.Apply({rect.xMax(), rect.y});
    const int x0 = static_cast<int>(std::lround(topLeft.x)), y0 = static_cast<int>(std::lround(topLeft.y));
    const int x1 = static_cast<int>(std::lround(bottomRight.x)), y1 = static_cast<int>(std::lround(bottomRight.y));
    const int width = x1 - x0, height = y1 - y0;
    if (width <= 0 || height <= 0)
        return true;
    const int r = std::min(static_cast<int>(std::lround(radius * toTarget.a)), std::min(width, height) / 2);
    const SDL_Color rgb{Byte(color.r), Byte(color.g), Byte(color.b), 255};
    const Texture* disc = r > 0 ? Disc(r, rgb) : nullptr;
    if (r > 0 && !disc)
        return false;
    Flush();
    SDL_SetRenderDrawColor(_renderer, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
    const SDL_Rect fills[3] = {{x0 + r, y0, width - 2 * r, height},
                               {x0, y0 + r, r, height - 2 * r},
                               {x1 - r, y0 + r, r, height - 2 * r}};
    // Opaque fills overwrite: blending a whole screen of pixels costs milliseconds.
    if (color.a >= 1.0f)
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    for (const SDL_Rect& fill : fills)
        if (fill.w > 0 && fill.h > 0)
            SDL_RenderFillRect(_renderer, &fill);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    ++_drawCalls;
    if (!disc)
        return true;
    SDL_SetTextureAlphaMod(disc->texture, Byte(color.a));
    const SDL_Rect corners[4][2] = {{{0, 0, r, r}, {x0, y0, r, r}},
                                    {{r, 0, r, r}, {x1 - r, y0, r, r}},
                                    {{0, r, r, r}, {x0, y1 - r, r, r}},
                                    {{r, r, r, r}, {x1 - r, y1 - r, r, r}}};
    for (const auto& [from, to] : corners)
        SDL_RenderCopy(_renderer, disc->texture, &from, &to);
    _drawCalls += 4;
    return true;
}

const SdlRenderer::Texture* SdlRenderer::Disc(int radius, SDL_Color rgb)
{
    const std::uint64_t key = static_cast<std::uint64_t>(radius) << 32 | static_cast<std::uint64_t>(rgb.r) << 16 |
                              static_cast<std::uint64_t>(rgb.g) << 8 | rgb.b;
    auto found = _discs.find(key);
    if (found == _discs.end()) {
        Flush();
        Texture disc;
        disc.width = disc.height = 2 * radius;
        disc.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, disc.width,
                                         disc.height);
        if (disc.texture) {
            // In its colour, with the coverage (rim included) as alpha. The colour
            // is baked in: changing a texture's colour for every copy makes the
            // software renderer rebuild its blitter every time.
            SDL_SetTextureBlendMode(disc.texture, SDL_BLENDMODE_BLEND);
            SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
            SDL_SetRenderTarget(_renderer, disc.texture);
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(_renderer, rgb.r, rgb.g, rgb.b, 0);
            SDL_RenderClear(_renderer);
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
            // The rim reaches half a pixel past the disc; shrink it by as much so it stays inside.
            const float size = static_cast<float>(2 * radius);
            ShapeMesh mesh;
            mesh.AddRoundedRect({0.5f, 0.5f, size - 1.0f, size - 1.0f}, static_cast<float>(radius) - 0.5f,
                                Matrix2D{1, 0, 0, -1, 0, size}, Color::FromBytes(rgb.r, rgb.g, rgb.b));
            SDL_RenderGeometry(_renderer, nullptr, mesh.vertices().data(), static_cast<int>(mesh.vertices().size()),
                               mesh.indices().data(), static_cast<int>(mesh.indices().size()));
            SDL_SetRenderTarget(_renderer, previous);
            ReapplyClip();
        }
        found = _discs.emplace(key, disc).first;
    }
    found->second.lastUsed = _frame;
    return found->second.texture ? &found->second : nullptr;
}

void SdlRenderer::DrawLabel(const DrawEntry& entry, const Matrix2D& toTarget)
{
    const Label& label = *entry.label;
    // Text is rendered at the size it appears on the target, then placed on whole pixels.
    const float scale = std::sqrt(std::fabs(toTarget.Determinant()));
    const int pixelSize = static_cast<int>(std::lround(label.fontSize() * scale));
    if (pixelSize < 1 || scale <= 0.0f)
        return;
    for (const TextLine& line : label.lines()) {
        for (const TextRun& run : line.runs) {
            if (run.text.empty())
                continue;
            const Color color = Label::RunColor(run, entry.color);
            if (color.a <= 0.0f)
                continue;
            const Texture* text = Text(label.font(), pixelSize, run.text, color);
            if (!text)
                continue;
            const float width = static_cast<float>(text->width) / scale;
            const float height = static_cast<float>(text->height) / scale;
            const Vector2 topLeft{line.origin.x + run.x, line.origin.y};
            Matrix2D placed = toTarget;
            if (toTarget.IsAxisAligned()) {
                // Whole pixels keep glyphs sharp under nearest-pixel sampling.
                const Vector2 at = toTarget.Apply(topLeft);
                placed.tx += std::round(at.x) - at.x;
                placed.ty += std::round(at.y) - at.y;
            }
            // The run's texture is in its colour already; only the alpha remains.
            DrawTextured(*text, {topLeft.x, topLeft.y - height, width, height}, {0, 0, 1, 1}, placed,
                         Color::White().WithAlpha(color.a));
        }
    }
}

void SdlRenderer::DrawTextured(const Texture& texture, const Rect& local, const Rect& uv, const Matrix2D& toTarget,
                               Color color, const ShapeFill& fill)
{
    Flush();
    if (fill.method == ShapeFill::Method::Full && toTarget.IsAxisAligned() && toTarget.a > 0.0f && toTarget.d < 0.0f) {
        // Upright and whole: a plain copy. SDL's software renderer turns such
        // a quad into a copy anyway, but on that path it sometimes drops the
        // quad entirely, so it is asked for directly.
        const Vector2 topLeft = toTarget.Apply({local.x, local.yMax()});
        const Vector2 bottomRight = toTarget.Apply({local.xMax(), local.y});
        const SDL_FRect to{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
        const SDL_Rect from{static_cast<int>(std::lround(uv.x * texture.width)),
                            static_cast<int>(std::lround(uv.y * texture.height)),
                            static_cast<int>(std::lround(uv.width * texture.width)),
                            static_cast<int>(std::lround(uv.height * texture.height))};
        SDL_SetTextureColorMod(texture.texture, Byte(color.r), Byte(color.g), Byte(color.b));
        SDL_SetTextureAlphaMod(texture.texture, Byte(color.a));
        SDL_RenderCopyF(_renderer, texture.texture, &from, &to);
        ++_drawCalls;
        return;
    }
    SDL_SetTextureColorMod(texture.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture.texture, 255);
    _textured.Clear();
    _textured.AddSprite(local, uv, toTarget, color, fill);
    if (_textured.empty())
        return;
    SDL_RenderGeometry(_renderer, texture.texture, _textured.vertices().data(),
                       static_cast<int>(_textured.vertices().size()), _textured.indices().data(),
                       static_cast<int>(_textured.indices().size()));
    ++_drawCalls;
}

const SdlRenderer::Texture* SdlRenderer::Sprite(const std::string& path)
{
    auto found = _sprites.find(path);
    if (found == _sprites.end()) {
        Texture loaded;
        const auto file = Resources::Resolve(path);
        SDL_Surface* surface = file ? IMG_Load(file->string().c_str()) : nullptr;
        if (surface) {
            loaded.texture = SDL_CreateTextureFromSurface(_renderer, surface);
            loaded.width = surface->w;
            loaded.height = surface->h;
            SDL_FreeSurface(surface);
        }
        if (loaded.texture)
            SDL_SetTextureBlendMode(loaded.texture, SDL_BLENDMODE_BLEND);
        else
            Logger::Warning("Sprite '" + path + "' could not be loaded: " + (file ? IMG_GetError() : "bad path"));
        found = _sprites.emplace(path, loaded).first;
    }
    return found->second.texture ? &found->second : nullptr;
}

const SdlRenderer::Texture* SdlRenderer::Text(const std::string& font, int pixelSize, const std::string& text,
                                              Color color)
{
    const SDL_Color rgb{Byte(color.r), Byte(color.g), Byte(color.b), 255};
    std::string key = font;
    key.push_back('\n');
    key += std::to_string(rgb.r << 16 | rgb.g << 8 | rgb.b);
    key.push_back('\n');
    key += std::to_string(pixelSize);
    key.push_back('\n');
    key += text;
    auto found = _texts.find(key);
    if (found == _texts.end()) {
        Texture rendered;
        if (TTF_Font* ttf = _fonts ? _fonts->Get(font, pixelSize) : nullptr) {
            const std::string line = text.substr(0, text.find('\0'));
            if (SDL_Surface* surface = TTF_RenderUTF8_Blended(ttf, line.c_str(), rgb)) {
                rendered.texture = SDL_CreateTextureFromSurface(_renderer, surface);
                rendered.width = surface->w;
                rendered.height = surface->h;
                SDL_FreeSurface(surface);
            }
        }
        if (rendered.texture)
            SDL_SetTextureBlendMode(rendered.texture, SDL_BLENDMODE_BLEND);
        found = _texts.emplace(std::move(key), rendered).first;
    }
    found->second.lastUsed = _frame;
    return found->second.texture ? &found->second : nullptr;
}

// Texts change (timers, counters) and shapes change size (scale tweens); once
// a cache grows, keep only what was drawn this frame.
template <class Cache> void SdlRenderer::EvictUnused(Cache& cache, std::size_t limit)
{
    if (cache.size() <= limit)
        return;
    for (auto it = cache.begin(); it != cache.end();) {
        if (it->second.lastUsed == _frame) {
            ++it;
            continue;
        }
        if (it->second.texture)
            SDL_DestroyTexture(it->second.texture);
        it = cache.erase(it);
    }
}

} // namespace Engine
