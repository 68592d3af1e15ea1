#include "engine/sdl/SdlRenderer.h"

#include "engine/Logger.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/sdl/PictureFile.h"
#include "engine/sdl/TtfFontCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Fingerprint.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <functional>
#include <optional>

namespace Engine {

namespace {

constexpr std::size_t kDiscCacheLimit = 128;

// Textures are let go when a page or screen closed (or past the budget): many small
// blocks, which glibc's allocator would otherwise keep once freed.
void ReturnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
// A sprite is loaded again, larger, once it is drawn this much larger than loaded.
constexpr float kOutgrown = 1.25f;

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

// The area a sprite's whole picture covers in its rectangle.
Rect SpriteArea(const Image& image, const Rect& rect, int width, int height)
{
    return image.preserveAspect() ? FitAspect(rect, static_cast<float>(width) / static_cast<float>(height)) : rect;
}

// Where in `area` (y up) a part of a picture (pixels from its top left) lies.
Rect PartOf(const Rect& area, const SDL_Rect& part, int width, int height)
{
    const float sx = area.width / static_cast<float>(width), sy = area.height / static_cast<float>(height);
    return {area.x + static_cast<float>(part.x) * sx, area.yMax() - static_cast<float>(part.y + part.h) * sy,
            static_cast<float>(part.w) * sx, static_cast<float>(part.h) * sy};
}

void AddColor(Fingerprint& print, Color color)
{
    print.Add(color.r);
    print.Add(color.g);
    print.Add(color.b);
    print.Add(color.a);
}

void AddRect(Fingerprint& print, const Rect& rect)
{
    print.Add(rect.x);
    print.Add(rect.y);
    print.Add(rect.width);
    print.Add(rect.height);
}

void AddText(Fingerprint& print, const std::string& text)
{
    print.Add(static_cast<std::uint64_t>(std::hash<std::string>{}(text)));
}

// Everything an entry's pixels depend on besides its textures' contents and
// the world-to-target transform, which the frame compares on its own.
std::uint64_t LookOf(const DrawEntry& entry)
{
    Fingerprint print;
    for (const float value : {entry.matrix.a, entry.matrix.b, entry.matrix.c, entry.matrix.d, entry.matrix.tx, entry.matrix.ty})
        print.Add(value);
    AddRect(print, entry.rect);
    AddColor(print, entry.color);
    print.Add(entry.clipped);
    if (entry.clipped)
        AddRect(print, entry.clip);
    if (const Image* image = entry.image) {
        print.Add(static_cast<std::uint64_t>(image->shape()));
        print.Add(image->cornerRadius());
        print.Add(image->outlineWidth());
        AddText(print, image->sprite());
        print.Add(image->preserveAspect());
        print.Add(static_cast<std::uint64_t>(image->fillMethod()));
        print.Add(image->fillAmount());
        print.Add(static_cast<std::uint64_t>(image->fillOrigin()));
        print.Add(image->fillClockwise());
    } else if (const Label* label = entry.label) {
        AddText(print, label->font());
        print.Add(label->shownFontSize());
        for (const TextLine& line : label->lines()) {
            print.Add(line.origin.x);
            print.Add(line.origin.y);
            for (const TextRun& run : line.runs) {
                AddText(print, run.text);
                AddColor(print, Label::RunColor(run, entry.color));
                print.Add(run.x);
            }
        }
    }
    return print.value;
}

// The target pixels that a shape or texture may touch: its corners' bounds,
// and a pixel around them for the anti-aliased rims and rounding.
class PixelBounds {
public:
    void Add(const Matrix2D& toTarget, const Rect& local)
    {
        for (const Vector2 corner : {local.min(), local.max(), Vector2{local.x, local.yMax()}, Vector2{local.xMax(), local.y}}) {
            const Vector2 at = toTarget.Apply(corner);
            _min = {std::min(_min.x, at.x), std::min(_min.y, at.y)};
            _max = {std::max(_max.x, at.x), std::max(_max.y, at.y)};
        }
    }
    Vector2 min() const { return _min; }
    // Cut to `limit`; empty when nothing was added.
    SDL_Rect Pixels(const SDL_Rect& limit) const
    {
        if (!(_min.x <= _max.x && _min.y <= _max.y))
            return {0, 0, 0, 0};
        const float x0 = std::floor(_min.x) - 1.0f, y0 = std::floor(_min.y) - 1.0f;
        const float x1 = std::ceil(_max.x) + 1.0f, y1 = std::ceil(_max.y) + 1.0f;
        const auto clamp = [](float value) { return static_cast<int>(std::clamp(value, -1.0e6f, 1.0e6f)); };
        const SDL_Rect bounds{clamp(x0), clamp(y0), clamp(x1) - clamp(x0), clamp(y1) - clamp(y0)};
        SDL_Rect cut{0, 0, 0, 0};
        return SDL_IntersectRect(&bounds, &limit, &cut) ? cut : SDL_Rect{0, 0, 0, 0};
    }

private:
    Vector2 _min{INFINITY, INFINITY};
    Vector2 _max{-INFINITY, -INFINITY};
};

// The size in target pixels at which `rect` is drawn through `toTarget`, along its own sides.
Vector2 DrawnSize(const Matrix2D& toTarget, const Rect& rect)
{
    return {std::hypot(toTarget.a, toTarget.b) * rect.width, std::hypot(toTarget.c, toTarget.d) * rect.height};
}

// An empty clip would mean "no clip" to SDL; a pixel off the target clips everything instead.
constexpr SDL_Rect kClipAll{-1, -1, 1, 1};

} // namespace

// How a texture drawn through `toTarget` (its own space y up, the target's y
// down) is turned, when it lands on the target's axes: by a quarter turn
// (clockwise on the target, as SDL counts) after an upside-down flip or none.
std::optional<SdlRenderer::Turn> SdlRenderer::QuarterTurn(const Matrix2D& toTarget)
{
    // The texture's rightward and downward directions on the target.
    const Vector2 right{toTarget.a, toTarget.b}, down{-toTarget.c, -toTarget.d};
    const float length = std::max(std::fabs(right.x) + std::fabs(right.y), 1e-12f);
    const bool onX = std::fabs(right.y) <= 1e-4f * length, onY = std::fabs(right.x) <= 1e-4f * length;
    if (!(onX || onY) || std::fabs(right.x * down.x + right.y * down.y) > 1e-4f * length * (std::fabs(down.x) + std::fabs(down.y)))
        return std::nullopt;
    const int quarter = onX ? (right.x > 0.0f ? 0 : 2) : (right.y > 0.0f ? 1 : 3);
    // Turned by that, the texture's downward direction is the right one turned a quarter further.
    const Vector2 turnedDown = onX ? Vector2{0.0f, right.x} : Vector2{-right.y, 0.0f};
    const bool flipped = turnedDown.x * down.x + turnedDown.y * down.y < 0.0f;
    return Turn{90.0 * quarter, flipped ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE};
}

std::size_t Bytes(int width, int height) { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4; }

// The picture as a turned copy shows it: flipped upside down first when asked, then turned.
SDL_Surface* SdlRenderer::Turned(SDL_Surface* surface, const Turn& turn)
{
    SDL_Surface* source = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!source)
        return nullptr;
    const int w = source->w, h = source->h;
    const int quarter = static_cast<int>(turn.degrees) / 90 % 4;
    SDL_Surface* turned = quarter % 2 == 0 ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)
                                           : SDL_CreateRGBSurfaceWithFormat(0, h, w, 32, SDL_PIXELFORMAT_ARGB8888);
    if (turned) {
        for (int y = 0; y < h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source->pixels) +
                                                              static_cast<std::ptrdiff_t>(turn.flip ? h - 1 - y : y) * source->pitch);
            for (int x = 0; x < w; ++x) {
                // Turned clockwise on the target (y down) by quarters.
                const int X = quarter == 0 ? x : quarter == 1 ? h - 1 - y : quarter == 2 ? w - 1 - x : y;
                const int Y = quarter == 0 ? y : quarter == 1 ? x : quarter == 2 ? h - 1 - y : w - 1 - x;
                auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(turned->pixels) +
                                                      static_cast<std::ptrdiff_t>(Y) * turned->pitch);
                out[X] = row[x];
            }
        }
    }
    SDL_FreeSurface(source);
    return turned;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::shared_ptr<TtfFontCache> fonts)
    : _renderer(renderer), _fonts(std::move(fonts))
{
    SDL_RendererInfo info;
    _keepsPixels = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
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

void SdlRenderer::SetClearColor(Color color)
{
    if (color == _clearColor)
        return;
    _clearColor = color;
    _wholeNext = true;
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

    // After a new target, screen or scene, what was remembered is of another picture.
    const bool fresh = PictureIsNew(runtime);
    if (fresh)
        _drawn.clear();
    const bool whole = fresh || !_keepsPixels;
    FindChanges(worldToTarget);
    const SDL_Rect target{0, 0, _targetWidth, _targetHeight};
    if (whole)
        _regions.assign(1, target);
    else
        _regions = _damage.Merge(_targetWidth, _targetHeight);
    for (const SDL_Rect& region : _regions)
        DrawRegion(region, whole || SDL_RectEquals(&region, &target), worldToTarget);
    SDL_RenderSetClipRect(_renderer, nullptr);
    KeepToBudget();
    EvictUnused(_discs, kDiscCacheLimit);
}

// Only a target that keeps its pixels can be drawn in parts, and only while
// it holds the last picture, what maps the world onto it and the scene stay
// the same.
bool SdlRenderer::PictureIsNew(Runtime& runtime)
{
    const SDL_Rect target{0, 0, _targetWidth, _targetHeight};
    const Vector2 screen{static_cast<float>(runtime.screen().width()), static_cast<float>(runtime.screen().height())};
    const int scene = runtime.scenes().activeSceneIndex();
    const bool whole = _wholeNext || !SDL_RectEquals(&target, &_lastTarget) || !(screen == _lastScreen) ||
                       scene != _lastScene;
    _wholeNext = false;
    _lastTarget = target;
    _lastScreen = screen;
    _lastScene = scene;
    return whole;
}

// Compares each entry with how it was last drawn. What changed adds the
// pixels it covered and those it covers now, an entry drawn earlier in the
// order than before (relative to those before it) the pixels it covers, and
// one that is gone the pixels it covered. Particles move every frame.
void SdlRenderer::FindChanges(const Matrix2D& worldToTarget)
{
    _damage.Clear();
    _changed.clear();
    const std::vector<DrawEntry>& entries = _drawList.entries();
    _entryBounds.resize(entries.size());
    std::size_t latest = 0; // the furthest place of the entries so far, in the last frame's order
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const DrawEntry& entry = entries[i];
        const std::uint64_t look = LookOf(entry);
        auto [found, fresh] = _drawn.try_emplace(entry.graphic);
        Drawn& drawn = found->second;
        if (fresh || drawn.look != look || entry.particles) {
            drawn.look = look;
            _changed.push_back({i, &drawn});
        } else {
            for (Texture* texture : drawn.textures) {
                texture->lastUsed = _frame;
                texture->left = false;
            }
            if (drawn.index < latest)
                _damage.Add(drawn.bounds);
        }
        if (!fresh)
            latest = std::max(latest, drawn.index);
        drawn.index = i;
        drawn.frame = _frame;
        _entryBounds[i] = drawn.bounds;
    }
    LoadSprites(worldToTarget);
    for (const auto& [index, drawn] : _changed) {
        _damage.Add(drawn->bounds);
        Measure(entries[index], worldToTarget, *drawn);
        _damage.Add(drawn->bounds);
        _entryBounds[index] = drawn->bounds;
    }
    for (auto it = _drawn.begin(); it != _drawn.end();) {
        if (it->second.frame == _frame) {
            ++it;
            continue;
        }
        _damage.Add(it->second.bounds);
        for (Texture* texture : it->second.textures)
            texture->left = texture->lastUsed != _frame;
        it = _drawn.erase(it);
    }
}

// The pixels an entry covers, and the textures it draws with (loaded now if need be).
void SdlRenderer::Measure(const DrawEntry& entry, const Matrix2D& worldToTarget, Drawn& drawn)
{
    drawn.textures.clear();
    const Matrix2D toTarget = worldToTarget * entry.matrix;
    PixelBounds bounds;
    if (const Image* image = entry.image) {
        if (entry.color.a <= 0.0f) {
            // drawn as nothing
        } else if (!image->hasSprite()) {
            bounds.Add(toTarget, entry.rect);
        } else if (Texture* sprite = Sprite(image->sprite(), DrawnSize(toTarget, entry.rect))) {
            drawn.textures.push_back(sprite);
            const Rect area = SpriteArea(*image, entry.rect, sprite->pictureWidth, sprite->pictureHeight);
            bounds.Add(toTarget, PartOf(area, sprite->part, sprite->pictureWidth, sprite->pictureHeight));
        }
    } else if (entry.label) {
        ForEachRun(entry, toTarget, [&](Texture& text, const Rect& local, const Matrix2D& placed, Color) {
            drawn.textures.push_back(&text);
            bounds.Add(placed, local);
        });
    } else if (const ParticleSystem* system = entry.particles) {
        const Matrix2D simulationToTarget = worldToTarget * system->SimulationToWorld(entry.matrix);
        system->ForEachPiece(entry.color, [&](const ParticleSystem::Piece& piece) {
            bounds.Add(simulationToTarget * piece.matrix, piece.rect);
        });
    }
    drawn.bounds = bounds.Pixels(entry.clipped ? ClipPixels(entry.clip) : SDL_Rect{0, 0, _targetWidth, _targetHeight});
}

// Clears the region and draws, clipped to it, the entries that reach into it.
void SdlRenderer::DrawRegion(const SDL_Rect& region, bool whole, const Matrix2D& worldToTarget)
{
    _region = region;
    _clipRect = region;
    ReapplyClip();
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, Byte(_clearColor.r), Byte(_clearColor.g), Byte(_clearColor.b), 255);
    if (whole)
        SDL_RenderClear(_renderer);
    else
        SDL_RenderFillRect(_renderer, &region);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);

    const std::vector<DrawEntry>& entries = _drawList.entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const DrawEntry& entry = entries[i];
        if (entry.color.a <= 0.0f && entry.image)
            continue;
        if (!whole && !SDL_HasIntersection(&_entryBounds[i], &region))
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
}

SDL_Rect SdlRenderer::ClipPixels(const Rect& clip) const
{
    const int x0 = static_cast<int>(std::lround(clip.x * _scaleX));
    const int x1 = static_cast<int>(std::lround(clip.xMax() * _scaleX));
    const int y0 = static_cast<int>(std::lround((_screenHeight - clip.yMax()) * _scaleY));
    const int y1 = static_cast<int>(std::lround((_screenHeight - clip.y) * _scaleY));
    return x1 > x0 && y1 > y0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : kClipAll;
}

void SdlRenderer::ApplyClip(const DrawEntry& entry)
{
    SDL_Rect clip = _region;
    if (entry.clipped) {
        const SDL_Rect mask = ClipPixels(entry.clip);
        if (!SDL_IntersectRect(&_region, &mask, &clip))
            clip = kClipAll;
    }
    if (SDL_RectEquals(&clip, &_clipRect))
        return;
    Flush();
    _clipRect = clip;
    ReapplyClip();
}

void SdlRenderer::ReapplyClip()
{
    const SDL_Rect target{0, 0, _targetWidth, _targetHeight};
    SDL_RenderSetClipRect(_renderer, SDL_RectEquals(&_clipRect, &target) ? nullptr : &_clipRect);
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
        const Texture* sprite = Sprite(image.sprite(), DrawnSize(toTarget, entry.rect));
        if (!sprite)
            return;
        const Rect area = SpriteArea(image, entry.rect, sprite->pictureWidth, sprite->pictureHeight);
        const Rect part = PartOf(area, sprite->part, sprite->pictureWidth, sprite->pictureHeight);
        if (fill.method == ShapeFill::Method::Full) {
            DrawTextured(*sprite, part, {0, 0, 1, 1}, toTarget, entry.color);
            return;
        }
        // A fill cuts the whole picture's area; the texture covers only its part.
        const float fx = static_cast<float>(sprite->part.x) / static_cast<float>(sprite->pictureWidth);
        const float fy = static_cast<float>(sprite->part.y) / static_cast<float>(sprite->pictureHeight);
        const float fw = static_cast<float>(sprite->part.w) / static_cast<float>(sprite->pictureWidth);
        const float fh = static_cast<float>(sprite->part.h) / static_cast<float>(sprite->pictureHeight);
        DrawTextured(*sprite, area, {-fx / fw, -fy / fh, 1.0f / fw, 1.0f / fh}, toTarget, entry.color, fill, &part);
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
    ForEachRun(entry, toTarget, [&](const Texture& text, const Rect& local, const Matrix2D& placed, Color color) {
        // The run's texture is in its colour already; only the alpha remains.
        DrawTextured(text, local, {0, 0, 1, 1}, placed, Color::White().WithAlpha(color.a));
    });
}

// Each run of a label with its texture, its box (label space) and where that goes on the target.
template <class Use> void SdlRenderer::ForEachRun(const DrawEntry& entry, const Matrix2D& toTarget, Use&& use)
{
    const Label& label = *entry.label;
    // Text is rendered at the size it appears on the target, then placed on whole pixels.
    const float scale = std::sqrt(std::fabs(toTarget.Determinant()));
    const int pixelSize = static_cast<int>(std::lround(label.shownFontSize() * scale));
    if (pixelSize < 1 || scale <= 0.0f)
        return;
    const bool upright = toTarget.IsAxisAligned() && toTarget.a > 0.0f && toTarget.d < 0.0f;
    const std::optional<Turn> turned = upright ? std::nullopt : QuarterTurn(toTarget);
    for (const TextLine& line : label.lines()) {
        for (const TextRun& run : line.runs) {
            if (run.text.empty())
                continue;
            const Color color = Label::RunColor(run, entry.color);
            if (color.a <= 0.0f)
                continue;
            const Vector2 topLeft{line.origin.x + run.x, line.origin.y};
            if (turned) {
                // Turned by quarters (the tutorial's arrow heads): the run is rendered
                // turned, and copied upright onto its place, on whole pixels.
                Texture* text = Text(label.font(), pixelSize, run.text, color, turned);
                if (!text)
                    continue;
                const bool across = static_cast<int>(turned->degrees) % 180 != 0;
                const float width = static_cast<float>(across ? text->height : text->width) / scale;
                const float height = static_cast<float>(across ? text->width : text->height) / scale;
                PixelBounds box;
                box.Add(toTarget, {topLeft.x, topLeft.y - height, width, height});
                const Vector2 at = box.min();
                const float x = std::round(at.x), y = std::round(at.y);
                // Target pixels, y down, as a rectangle seen y up.
                use(*text, Rect{x, -y - static_cast<float>(text->height), static_cast<float>(text->width),
                                static_cast<float>(text->height)},
                    Matrix2D{1, 0, 0, -1, 0, 0}, color);
                continue;
            }
            Texture* text = Text(label.font(), pixelSize, run.text, color);
            if (!text)
                continue;
            const float width = static_cast<float>(text->width) / scale;
            const float height = static_cast<float>(text->height) / scale;
            Matrix2D placed = toTarget;
            if (toTarget.IsAxisAligned()) {
                // Whole pixels keep glyphs sharp under nearest-pixel sampling.
                const Vector2 at = toTarget.Apply(topLeft);
                placed.tx += std::round(at.x) - at.x;
                placed.ty += std::round(at.y) - at.y;
            }
            use(*text, Rect{topLeft.x, topLeft.y - height, width, height}, placed, color);
        }
    }
}

void SdlRenderer::DrawTextured(const Texture& texture, const Rect& local, const Rect& uv, const Matrix2D& toTarget,
                               Color color, const ShapeFill& fill, const Rect* within)
{
    Flush();
    const SDL_Rect from{static_cast<int>(std::lround(uv.x * texture.width)),
                        static_cast<int>(std::lround(uv.y * texture.height)),
                        static_cast<int>(std::lround(uv.width * texture.width)),
                        static_cast<int>(std::lround(uv.height * texture.height))};
    if (fill.method == ShapeFill::Method::Full && toTarget.IsAxisAligned() && toTarget.a > 0.0f && toTarget.d < 0.0f) {
        // Upright and whole: a plain copy. SDL's software renderer turns such
        // a quad into a copy anyway, but on that path it sometimes drops the
        // quad entirely, so it is asked for directly.
        const Vector2 topLeft = toTarget.Apply({local.x, local.yMax()});
        const Vector2 bottomRight = toTarget.Apply({local.xMax(), local.y});
        const SDL_FRect to{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
        SDL_SetTextureColorMod(texture.texture, Byte(color.r), Byte(color.g), Byte(color.b));
        SDL_SetTextureAlphaMod(texture.texture, Byte(color.a));
        SDL_RenderCopyF(_renderer, texture.texture, &from, &to);
        ++_drawCalls;
        return;
    }
    if (const auto turned = QuarterTurn(toTarget); turned && fill.method == ShapeFill::Method::Full) {
        // Turned by quarters or mirrored, still on the axes: a turned copy,
        // which the software renderer does exactly and without triangles.
        const Vector2 centre = toTarget.Apply(local.center());
        const float width = std::hypot(toTarget.a, toTarget.b) * local.width;
        const float height = std::hypot(toTarget.c, toTarget.d) * local.height;
        const SDL_FRect to{centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
        SDL_SetTextureColorMod(texture.texture, Byte(color.r), Byte(color.g), Byte(color.b));
        SDL_SetTextureAlphaMod(texture.texture, Byte(color.a));
        SDL_RenderCopyExF(_renderer, texture.texture, &from, &to, turned->degrees, nullptr, turned->flip);
        ++_drawCalls;
        return;
    }
    SDL_SetTextureColorMod(texture.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture.texture, 255);
    _textured.Clear();
    _textured.AddSprite(local, uv, toTarget, color, fill, within);
    if (_textured.empty())
        return;
    SDL_RenderGeometry(_renderer, texture.texture, _textured.vertices().data(),
                       static_cast<int>(_textured.vertices().size()), _textured.indices().data(),
                       static_cast<int>(_textured.indices().size()));
    ++_drawCalls;
}

// Loaded at the size drawn the first time, and again, larger, when drawn noticeably
// larger (an SVG at any size, a raster picture up to its own).
SdlRenderer::Texture* SdlRenderer::Sprite(const std::string& path, Vector2 drawn)
{
    auto [found, fresh] = _sprites.try_emplace(path);
    Texture& sprite = found->second;
    sprite.lastUsed = _frame;
    sprite.left = false;
    if (!Wants(sprite, fresh, drawn))
        return sprite.texture ? &sprite : nullptr;
    const auto file = Resources::Resolve(path);
    PictureFile::Picture picture;
    if (file)
        picture = PictureFile::Load(*file, static_cast<int>(std::ceil(drawn.x)), static_cast<int>(std::ceil(drawn.y)));
    else
        picture.error = "bad path";
    return Install(path, sprite, fresh, picture);
}

bool SdlRenderer::Wants(const Texture& sprite, bool fresh, Vector2 drawn)
{
    const bool outgrown = sprite.texture && (drawn.x > kOutgrown * static_cast<float>(sprite.pictureWidth) ||
                                             drawn.y > kOutgrown * static_cast<float>(sprite.pictureHeight));
    const bool larger = sprite.ownWidth == 0 || sprite.pictureWidth < sprite.ownWidth;
    return fresh || (outgrown && larger);
}

// The sprites the changed entries need loaded, loaded together (a page that opens brings many).
void SdlRenderer::LoadSprites(const Matrix2D& worldToTarget)
{
    std::vector<PictureFile::Request> requests;
    std::vector<const std::string*> paths;
    for (const auto& [index, drawn] : _changed) {
        const DrawEntry& entry = _drawList.entries()[index];
        if (!entry.image || !entry.image->hasSprite() || entry.color.a <= 0.0f)
            continue;
        const std::string& path = entry.image->sprite();
        const Vector2 size = DrawnSize(worldToTarget * entry.matrix, entry.rect);
        if (const auto found = _sprites.find(path); found != _sprites.end() && !Wants(found->second, false, size))
            continue;
        const auto file = Resources::Resolve(path);
        if (!file)
            continue;
        const auto asked = std::find_if(paths.begin(), paths.end(), [&](const std::string* p) { return *p == path; });
        const int width = static_cast<int>(std::ceil(size.x)), height = static_cast<int>(std::ceil(size.y));
        if (asked == paths.end()) {
            requests.push_back({*file, width, height});
            paths.push_back(&path);
        } else {
            PictureFile::Request& request = requests[static_cast<std::size_t>(asked - paths.begin())];
            request.width = std::max(request.width, width);
            request.height = std::max(request.height, height);
        }
    }
    if (requests.size() < 2)
        return; // Sprite() loads it as it is drawn
    std::vector<PictureFile::Picture> pictures = PictureFile::LoadAll(requests);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        auto [found, fresh] = _sprites.try_emplace(*paths[i]);
        Install(*paths[i], found->second, fresh, pictures[i]);
    }
}

// Makes the loaded picture the sprite's texture (its surface is used up).
SdlRenderer::Texture* SdlRenderer::Install(const std::string& path, Texture& sprite, bool fresh,
                                           PictureFile::Picture& picture)
{
    SDL_Texture* texture = picture.surface ? SDL_CreateTextureFromSurface(_renderer, picture.surface) : nullptr;
    if (!texture) {
        if (fresh)
            Logger::Warning("Sprite '" + path + "' could not be loaded: " + (picture.surface ? SDL_GetError() : picture.error));
        SDL_FreeSurface(picture.surface);
        picture.surface = nullptr;
        return sprite.texture ? &sprite : nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (sprite.texture) {
        SDL_DestroyTexture(sprite.texture);
        // What else shows it is drawn again from the new one.
        for (const auto& [graphic, other] : _drawn)
            if (std::find(other.textures.begin(), other.textures.end(), &sprite) != other.textures.end())
                _damage.Add(other.bounds);
    }
    sprite.texture = texture;
    sprite.width = picture.part.w;
    sprite.height = picture.part.h;
    sprite.pictureWidth = picture.width;
    sprite.pictureHeight = picture.height;
    sprite.part = picture.part;
    sprite.ownWidth = picture.ownWidth;
    SDL_FreeSurface(picture.surface);
    picture.surface = nullptr;
    return &sprite;
}

SdlRenderer::Texture* SdlRenderer::Text(const std::string& font, int pixelSize, const std::string& text, Color color,
                                        const std::optional<Turn>& turn)
{
    const SDL_Color rgb{Byte(color.r), Byte(color.g), Byte(color.b), 255};
    std::string key = turn ? std::to_string(turn->degrees) + (turn->flip ? "~" : "") : std::string();
    key.push_back('\n');
    key += font;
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
            SDL_Surface* surface = TTF_RenderUTF8_Blended(ttf, line.c_str(), rgb);
            if (surface && turn)
                surface = Turned(surface, *turn);
            if (surface) {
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
    found->second.left = false;
    return found->second.texture ? &found->second : nullptr;
}

std::size_t SdlRenderer::textureBytes() const
{
    std::size_t total = 0;
    for (const auto* cache : {&_sprites, &_texts})
        for (const auto& [key, texture] : *cache)
            total += Bytes(texture.width, texture.height);
    return total;
}

void SdlRenderer::KeepToBudget()
{
    struct Idle {
        long lastUsed;
        bool left;
        std::size_t bytes;
        std::unordered_map<std::string, Texture>* cache;
        const std::string* key;
    };
    std::vector<Idle> idle;
    std::size_t total = 0, leftBytes = 0;
    for (auto* cache : {&_sprites, &_texts})
        for (const auto& [key, texture] : *cache) {
            const std::size_t bytes = Bytes(texture.width, texture.height);
            total += bytes;
            // What is on the target now stays; a missing sprite stays missing, warned once.
            if (texture.lastUsed == _frame || !texture.texture)
                continue;
            leftBytes += texture.left ? bytes : 0;
            idle.push_back({texture.lastUsed, texture.left, bytes, cache, &key});
        }
    if (total <= kTextureBudget && leftBytes <= kLeftTextureBudget)
        return;
    std::sort(idle.begin(), idle.end(), [](const Idle& a, const Idle& b) { return a.lastUsed < b.lastUsed; });
    std::size_t freed = 0;
    for (const Idle& texture : idle) {
        if (total <= kTextureBudget && leftBytes <= kLeftTextureBudget)
            break;
        if (total <= kTextureBudget && !texture.left)
            continue;
        const auto found = texture.cache->find(*texture.key);
        SDL_DestroyTexture(found->second.texture);
        texture.cache->erase(found);
        total -= texture.bytes;
        leftBytes -= texture.left ? texture.bytes : 0;
        freed += texture.bytes;
    }
    if (freed > 0)
        ReturnFreedMemory();
}

// Shapes change size (scale tweens); once the cache grows, keep only what was drawn this frame.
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
