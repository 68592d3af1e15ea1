#include "engine/sdl/SdlRenderer.h"

#include "engine/FreedMemory.h"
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
#include <functional>
#include <optional>

namespace Engine {

namespace {

// Corner discs (by radius, colour and alpha: a fade makes one for each of its
// steps) and fill tiles are cheap to make again: each kind keeps to this.
constexpr std::size_t kShapeTextureBudget = 256u << 10;
// Translucent fills of at least this many pixels are copied from tiles (FillPixels).
constexpr long kTiledFill = 64 * 64;
constexpr int kTileWidth = 128, kTileHeight = 64;
// A deepening's steps may leave its pixels this many levels off a whole frame's (DeepeningStep).
constexpr float kStepDrift = 0.5f, kMostDrift = 2.5f;

// A sprite is loaded again, larger, once it is drawn this much larger than loaded.
constexpr float kOutgrown = 1.25f;

// Out-of-range channels are clamped before scaling, so the result always fits a byte; 0.5 gives
// 127.5, which rounds to 128.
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
    // Written as a negation so that a NaN aspect also returns the rectangle unchanged; the height
    // test guards the division below.
    if (!(aspect > 0.0f) || rect.height <= 0.0f)
        return rect;
    // A 200x100 rectangle with aspect 1 is too wide: the width becomes 100 and x moves right by
    // 50. Otherwise the width is kept and the height shrinks.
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
// With `alpha` in place of the colour's.
std::uint64_t LookOf(const DrawEntry& entry, float alpha)
{
    Fingerprint print;
    for (const float value : {entry.matrix.a, entry.matrix.b, entry.matrix.c, entry.matrix.d, entry.matrix.tx, entry.matrix.ty})
        print.Add(value);
    AddRect(print, entry.rect);
    AddColor(print, entry.color.WithAlpha(alpha));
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

// Drawn without a turn, mirror or uneven scale: the target's axes, y down.
bool Upright(const Matrix2D& toTarget)
{
    return toTarget.IsAxisAligned() && toTarget.a > 0.0f && toTarget.d < 0.0f &&
           std::fabs(toTarget.a + toTarget.d) <= 1e-4f * toTarget.a;
}

// The whole pixels an upright rectangle covers on the target.
SDL_Rect UprightPixels(const Rect& rect, const Matrix2D& toTarget)
{
    const Vector2 topLeft = toTarget.Apply({rect.x, rect.yMax()});
    const Vector2 bottomRight = toTarget.Apply({rect.xMax(), rect.y});
    const int x0 = static_cast<int>(std::lround(topLeft.x)), y0 = static_cast<int>(std::lround(topLeft.y));
    return {x0, y0, static_cast<int>(std::lround(bottomRight.x)) - x0, static_cast<int>(std::lround(bottomRight.y)) - y0};
}

bool Inside(const SDL_Rect& inner, const SDL_Rect& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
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
    _loading.reset();
    for (auto* cache : {&_sprites, &_texts})
        for (auto& [key, texture] : *cache)
            if (texture.texture)
                SDL_DestroyTexture(texture.texture);
    for (auto* cache : {&_discs, &_tiles})
        for (auto& [key, texture] : *cache)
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
    if (_loading && _loading->done())
        InstallLoaded();
    FindChanges(worldToTarget, whole);
    const SDL_Rect target{0, 0, _targetWidth, _targetHeight};
    if (whole)
        _regions.assign(1, target);
    else
        _regions = _damage.Merge(_targetWidth, _targetHeight);
    // Merged, the regions may reach a deepening after all: it is drawn with them.
    for (std::size_t kept = _deepenings.size() + 1; kept != _deepenings.size();) {
        kept = _deepenings.size();
        KeepDeepenings(_regions.data(), _regions.size());
        if (kept != _deepenings.size())
            _regions = _damage.Merge(_targetWidth, _targetHeight);
    }
    for (const SDL_Rect& region : _regions)
        DrawRegion(region, whole || SDL_RectEquals(&region, &target), worldToTarget);
    for (const Deepening& deepening : _deepenings) {
        Deepen(deepening);
        _regions.push_back(deepening.pixels);
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    // Textures are let go when a page or screen closed, or past the budget.
    if (KeepToBudget() + EvictUnused(_discs) + EvictUnused(_tiles) > 0)
        FreedMemory::HandBack();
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
//
// A plain rectangle that only grew more opaque (a popup's backdrop fading in)
// is a deepening: while nothing under or over it changes or is drawn again,
// the frame blends just the step over its last picture (Deepen).
void SdlRenderer::FindChanges(const Matrix2D& worldToTarget, bool whole)
{
    _damage.Clear();
    _changed.clear();
    _deepenings.clear();
    const std::vector<DrawEntry>& entries = _drawList.entries();
    _entryBounds.resize(entries.size());
    _covers.clear();
    std::size_t latest = 0; // the furthest place of the entries so far, in the last frame's order
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const DrawEntry& entry = entries[i];
        const std::uint64_t look = LookOf(entry, entry.color.a);
        auto [found, fresh] = _drawn.try_emplace(entry.graphic);
        Drawn& drawn = found->second;
        const SDL_Rect plain = PlainRectangle(entry, worldToTarget);
        const std::uint64_t plainLook = plain.w > 0 && plain.h > 0 ? LookOf(entry, 0.0f) : 0;
        if (fresh || drawn.look != look || entry.particles) {
            const bool deepens = !whole && !fresh && plainLook != 0 && plainLook == drawn.plainLook;
            drawn.look = look;
            _changed.push_back({i, &drawn, deepens ? DeepeningStep(drawn, entry, plain) : Uint8{0}});
        } else {
            for (Texture* texture : drawn.textures) {
                texture->lastUsed = _frame;
                texture->left = false;
            }
            // One shown by blending steps is drawn exactly once it rests.
            if (drawn.index < latest || drawn.drift > 0.0f)
                _damage.Add(drawn.bounds);
            if (drawn.drift > 0.0f)
                drawn.shown = Shown(plain, entry.color);
            drawn.drift = 0.0f;
        }
        if (!fresh)
            latest = std::max(latest, drawn.index);
        drawn.index = i;
        drawn.frame = _frame;
        drawn.plainLook = plainLook;
        _entryBounds[i] = drawn.bounds;
        if (plainLook != 0 && entry.color.a >= 1.0f)
            _covers.push_back({i, plain});
    }
    LoadSprites(worldToTarget);
    for (const auto& [index, drawn, step] : _changed) {
        if (step == 0)
            _damage.Add(drawn->bounds);
        Measure(entries[index], worldToTarget, *drawn);
        _entryBounds[index] = drawn->bounds;
        const SDL_Rect plain = PlainRectangle(entries[index], worldToTarget);
        if (step != 0) {
            _deepenings.push_back({index, drawn, plain, step});
            continue;
        }
        _damage.Add(drawn->bounds);
        drawn->shown = Shown(plain, entries[index].color);
        drawn->drift = 0.0f;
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
    for (std::size_t kept = _deepenings.size() + 1; kept != _deepenings.size();) {
        kept = _deepenings.size();
        KeepDeepenings(nullptr, 0);
    }
}

// Drops the deepenings that something else drawn this frame reaches: what
// changed, what is drawn over them, or the given regions. A dropped one is
// drawn whole, as any other change.
void SdlRenderer::KeepDeepenings(const SDL_Rect* regions, std::size_t count)
{
    const auto reached = [&](const Deepening& deepening) {
        const SDL_Rect& pixels = deepening.pixels;
        for (std::size_t i = deepening.index + 1; i < _entryBounds.size(); ++i)
            if (SDL_HasIntersection(&_entryBounds[i], &pixels))
                return true;
        for (std::size_t i = 0; i < count; ++i)
            if (SDL_HasIntersection(&regions[i], &pixels))
                return true;
        return _damage.Reaches(pixels);
    };
    std::erase_if(_deepenings, [&](const Deepening& deepening) {
        if (!reached(deepening))
            return false;
        _damage.Add(deepening.drawn->bounds);
        deepening.drawn->shown = Shown(deepening.pixels, _drawList.entries()[deepening.index].color);
        deepening.drawn->drift = 0.0f;
        return true;
    });
}

// The step that takes a plain rectangle from the share of its colour it
// shows to its share now, blended over its last picture: what lies beneath
// then shows through as much as it would if it were drawn again. Each step
// rounds every pixel down, by half a level on average, and later steps thin
// that out; 0 (draw it whole) when it did not grow more opaque, or when its
// pixels could drift more than kMostDrift levels from a whole frame's.
Uint8 SdlRenderer::DeepeningStep(const Drawn& drawn, const DrawEntry& entry, const SDL_Rect& pixels)
{
    const float from = drawn.shown, to = Shown(pixels, entry.color);
    if (!(to > from))
        return 0;
    if (to >= 1.0f)
        return 255; // the last step is an opaque fill, exact
    const float unit = Tiled(pixels, entry.color) ? 256.0f : 255.0f;
    const long step = std::lround((to - from) / (1.0f - from) * unit);
    const float share = static_cast<float>(step) / unit;
    if (step < 1 || step > 254 || drawn.drift * (1.0f - share) + kStepDrift > kMostDrift)
        return 0;
    return static_cast<Uint8>(step);
}

// Blends a deepening's step over its last picture (DeepeningStep).
void SdlRenderer::Deepen(const Deepening& deepening)
{
    const DrawEntry& entry = _drawList.entries()[deepening.index];
    Drawn& drawn = *deepening.drawn;
    _region = deepening.pixels;
    _clipRect = deepening.pixels;
    ReapplyClip();
    const Color step = entry.color.WithAlpha(static_cast<float>(deepening.step) / 255.0f);
    SDL_SetRenderDrawColor(_renderer, Byte(step.r), Byte(step.g), Byte(step.b), deepening.step);
    SDL_SetRenderDrawBlendMode(_renderer, deepening.step == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    FillPixels(deepening.pixels, step);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    ++_drawCalls;
    if (deepening.step == 255) {
        drawn.shown = 1.0f;
        drawn.drift = 0.0f;
        return;
    }
    const float share = Shown(deepening.pixels, step);
    // Over a picture drawn whole, a step is what drawing it whole would do.
    drawn.drift = drawn.shown > 0.0f ? drawn.drift * (1.0f - share) + kStepDrift : 0.0f;
    drawn.shown = 1.0f - (1.0f - drawn.shown) * (1.0f - share);
}

// The pixels an entry covers, and the textures it draws with (loaded now if need be).
void SdlRenderer::Measure(const DrawEntry& entry, const Matrix2D& worldToTarget, Drawn& drawn)
{
    if (entry.color.a <= 0.0f) {
        // Drawn as nothing, but it keeps the textures it drew with: faded out,
        // it may well fade in again, and once it is gone they count as left.
        for (Texture* texture : drawn.textures)
            texture->lastUsed = _frame;
        drawn.bounds = {0, 0, 0, 0};
        return;
    }
    drawn.textures.clear();
    const Matrix2D toTarget = worldToTarget * entry.matrix;
    PixelBounds bounds;
    if (const Image* image = entry.image) {
        if (!image->hasSprite()) {
            bounds.Add(toTarget, entry.rect);
        } else if (const auto loading = _sprites.find(image->sprite());
                   loading != _sprites.end() && loading->second.loading) {
            // Not drawn before it is needed (Sprite waits then): meanwhile it may cover its whole rectangle.
            loading->second.lastUsed = _frame;
            drawn.textures.push_back(&loading->second);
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
    // What an opaque rectangle covers whole (a page's background) cannot show:
    // the region is drawn from the topmost such rectangle on.
    const auto cover = std::find_if(_covers.rbegin(), _covers.rend(),
                                    [&](const auto& covering) { return Inside(region, covering.second); });
    const std::size_t first = cover != _covers.rend() ? cover->first : 0;
    if (cover == _covers.rend()) {
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, Byte(_clearColor.r), Byte(_clearColor.g), Byte(_clearColor.b), 255);
        if (whole)
            SDL_RenderClear(_renderer);
        else
            SDL_RenderFillRect(_renderer, &region);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    }

    const std::vector<DrawEntry>& entries = _drawList.entries();
    for (std::size_t i = first; i < entries.size(); ++i) {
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

// The target pixels an entry paints over in one colour, at whatever alpha: a
// plain upright rectangle (a page's background, a popup's backdrop), cut by
// its masks; empty for anything else.
SDL_Rect SdlRenderer::PlainRectangle(const DrawEntry& entry, const Matrix2D& worldToTarget) const
{
    const Image* image = entry.image;
    if (!image || image->hasSprite() || image->shape() != Image::Shape::Rectangle || image->outlineWidth() > 0.0f)
        return {0, 0, 0, 0};
    const ShapeFill fill = FillOf(*image);
    const Matrix2D toTarget = worldToTarget * entry.matrix;
    if ((fill.method != ShapeFill::Method::Full && fill.amount < 1.0f) || !Upright(toTarget))
        return {0, 0, 0, 0};
    SDL_Rect cover = UprightPixels(entry.rect, toTarget);
    if (entry.clipped) {
        const SDL_Rect mask = ClipPixels(entry.clip);
        if (!SDL_IntersectRect(&cover, &mask, &cover))
            return {0, 0, 0, 0};
    }
    return cover;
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
    // Called before anything is drawn outside the batch; otherwise older shapes would end up on
    // top of newer ones. An empty batch costs no draw call.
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
    const bool upright = Upright(toTarget);
    if (whole && upright && DrawUprightShape(rect, radius, toTarget, entry.color))
        return;
    if (whole && !upright && radius * 2.0f >= std::max(rect.width, rect.height) && rect.width == rect.height) {
        // A circle, turned (the main screen's ring of dots) or mirrored, is the
        // same circle upright: drawn so, it needs no triangles.
        const float scale = std::hypot(toTarget.a, toTarget.b);
        const bool similar = std::fabs(std::hypot(toTarget.c, toTarget.d) - scale) <= 1e-4f * scale &&
                             std::fabs(toTarget.a * toTarget.c + toTarget.b * toTarget.d) <= 1e-4f * scale * scale;
        const Vector2 centre = rect.center(), at = toTarget.Apply(centre);
        const Matrix2D uprightToTarget{scale, 0, 0, -scale, at.x - scale * centre.x, at.y + scale * centre.y};
        if (similar && scale > 0.0f && DrawUprightShape(rect, radius, uprightToTarget, entry.color))
            return;
    }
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
    const SDL_Rect pixels = UprightPixels(rect, toTarget);
    const int x0 = pixels.x, y0 = pixels.y, x1 = pixels.x + pixels.w, y1 = pixels.y + pixels.h;
    const int width = pixels.w, height = pixels.h;
    if (width <= 0 || height <= 0)
        return true;
    const int r = std::min(static_cast<int>(std::lround(radius * toTarget.a)), std::min(width, height) / 2);
    const Texture* disc = r > 0 ? Disc(r, {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)}) : nullptr;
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
            FillPixels(fill, color);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    ++_drawCalls;
    if (!disc)
        return true;
    const SDL_Rect corners[4][2] = {{{0, 0, r, r}, {x0, y0, r, r}},
                                    {{r, 0, r, r}, {x1 - r, y0, r, r}},
                                    {{0, r, r, r}, {x0, y1 - r, r, r}},
                                    {{r, r, r, r}, {x1 - r, y1 - r, r, r}}};
    for (const auto& [from, to] : corners)
        SDL_RenderCopy(_renderer, disc->texture, &from, &to);
    _drawCalls += 4;
    return true;
}

// A fill in the draw colour. A translucent one of many pixels (a popup's
// dimming) is copied instead from tiles of its colour, visible part only: SDL
// blends a copy at one alpha several times faster than it blends a fill.
void SdlRenderer::FillPixels(const SDL_Rect& fill, Color color)
{
    const Texture* tile = Tiled(fill, color) ? Tile({Byte(color.r), Byte(color.g), Byte(color.b), 255}) : nullptr;
    if (!tile) {
        SDL_RenderFillRect(_renderer, &fill);
        return;
    }
    SDL_Rect visible;
    if (!SDL_IntersectRect(&fill, &_clipRect, &visible))
        return;
    SDL_SetTextureAlphaMod(tile->texture, Byte(color.a));
    for (int y = visible.y; y < visible.y + visible.h; y += tile->height)
        for (int x = visible.x; x < visible.x + visible.w; x += tile->width) {
            const int w = std::min(tile->width, visible.x + visible.w - x);
            const int h = std::min(tile->height, visible.y + visible.h - y);
            const SDL_Rect from{0, 0, w, h}, to{x, y, w, h};
            SDL_RenderCopy(_renderer, tile->texture, &from, &to);
        }
}

// By the whole fill's size: any part of it drawn again blends alike.
bool SdlRenderer::Tiled(const SDL_Rect& fill, Color color)
{
    return color.a < 1.0f && static_cast<long>(fill.w) * fill.h >= kTiledFill;
}

// How much of its colour a fill of these pixels lays over what lies beneath:
// SDL blends a tiled fill alpha/256 of the way, a plain one alpha/255.
float SdlRenderer::Shown(const SDL_Rect& fill, Color color)
{
    return color.a >= 1.0f ? 1.0f : static_cast<float>(Byte(color.a)) / (Tiled(fill, color) ? 256.0f : 255.0f);
}

// An opaque tile of one colour, without an alpha channel: SDL's blitter for
// such a copy at one alpha works on several pixels at once.
const SdlRenderer::Texture* SdlRenderer::Tile(SDL_Color rgb)
{
    const std::uint64_t key = static_cast<std::uint64_t>(rgb.r) << 16 | static_cast<std::uint64_t>(rgb.g) << 8 | rgb.b;
    auto found = _tiles.find(key);
    if (found == _tiles.end()) {
        Texture tile;
        tile.width = kTileWidth;
        tile.height = kTileHeight;
        tile.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, tile.width, tile.height);
        if (tile.texture) {
            const std::vector<Uint32> pixels(static_cast<std::size_t>(tile.width) * static_cast<std::size_t>(tile.height),
                                             static_cast<Uint32>(rgb.r) << 16 | static_cast<Uint32>(rgb.g) << 8 | rgb.b);
            SDL_UpdateTexture(tile.texture, nullptr, pixels.data(), tile.width * 4);
            SDL_SetTextureBlendMode(tile.texture, SDL_BLENDMODE_BLEND);
        }
        found = _tiles.emplace(key, tile).first;
    }
    found->second.lastUsed = _frame;
    return found->second.texture ? &found->second : nullptr;
}

const SdlRenderer::Texture* SdlRenderer::Disc(int radius, SDL_Color rgba)
{
    const std::uint64_t key = static_cast<std::uint64_t>(radius) << 32 | static_cast<std::uint64_t>(rgba.r) << 24 |
                              static_cast<std::uint64_t>(rgba.g) << 16 | static_cast<std::uint64_t>(rgba.b) << 8 | rgba.a;
    auto found = _discs.find(key);
    if (found == _discs.end()) {
        Texture disc;
        disc.width = disc.height = 2 * radius;
        // In its colour, with the coverage times its alpha as alpha: solid to
        // half a pixel inside its edge, fading out over the pixel across it.
        // Colour and alpha are baked in: changing a texture's colour for every
        // copy makes the software renderer rebuild its blitter every time, and
        // a copy at an alpha of its own takes SDL's slow generic blitter.
        if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, disc.width, disc.height, 32, SDL_PIXELFORMAT_ARGB8888)) {
            const float r = static_cast<float>(radius);
            const Uint32 color = static_cast<Uint32>(rgba.r) << 16 | static_cast<Uint32>(rgba.g) << 8 | rgba.b;
            const float alpha = static_cast<float>(rgba.a) / 255.0f;
            for (int y = 0; y < disc.height; ++y) {
                auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch);
                for (int x = 0; x < disc.width; ++x) {
                    const float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r);
                    row[x] = static_cast<Uint32>(Byte(std::clamp(r + 0.5f - d, 0.0f, 1.0f) * alpha)) << 24 | color;
                }
            }
            disc.texture = SDL_CreateTextureFromSurface(_renderer, surface);
            SDL_FreeSurface(surface);
        }
        if (disc.texture)
            SDL_SetTextureBlendMode(disc.texture, SDL_BLENDMODE_BLEND);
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
        // quad entirely, so it is asked for directly. It lands on whole
        // pixels, and within a pixel of its own size at that size: SDL would
        // cut the size to whole pixels and scale, dropping a row or a column
        // (and scaled copies cost several times a plain one).
        const Vector2 topLeft = toTarget.Apply({local.x, local.yMax()});
        const Vector2 bottomRight = toTarget.Apply({local.xMax(), local.y});
        SDL_Rect to{static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)), 0, 0};
        to.w = static_cast<int>(std::lround(bottomRight.x)) - to.x;
        to.h = static_cast<int>(std::lround(bottomRight.y)) - to.y;
        if (std::abs(to.w - from.w) <= 1 && std::abs(to.h - from.h) <= 1) {
            to.w = from.w;
            to.h = from.h;
        }
        SDL_SetTextureColorMod(texture.texture, Byte(color.r), Byte(color.g), Byte(color.b));
        SDL_SetTextureAlphaMod(texture.texture, Byte(color.a));
        SDL_RenderCopy(_renderer, texture.texture, &from, &to);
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
    if (sprite.loading)
        InstallLoaded();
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

// The sprites the changed entries need loaded, loaded together on worker
// threads (a page that opens brings many) while the frame goes on: an entry
// waits for its picture only when it is drawn (a page revealed under an
// opaque cover is not, at first).
void SdlRenderer::LoadSprites(const Matrix2D& worldToTarget)
{
    std::vector<PictureFile::Request> requests;
    std::vector<const std::string*> paths;
    for (const auto& [index, drawn, step] : _changed) {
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
    InstallLoaded(); // one page's pictures at a time
    _loadingPaths.clear();
    for (const std::string* path : paths) {
        _sprites[*path].loading = true;
        _loadingPaths.push_back(*path);
    }
    _loading = std::make_unique<PictureFile::Loading>(std::move(requests));
}

// Waits for the sprites on their way, and makes them textures.
void SdlRenderer::InstallLoaded()
{
    if (!_loading)
        return;
    std::vector<PictureFile::Picture>& pictures = _loading->Wait();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        Texture& sprite = _sprites[_loadingPaths[i]];
        sprite.loading = false;
        Install(_loadingPaths[i], sprite, !sprite.texture, pictures[i]);
    }
    _loading.reset();
    _loadingPaths.clear();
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

std::size_t SdlRenderer::KeepToBudget()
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
        return 0;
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
    return freed;
}

// Past the budget, the least recently drawn go first; what this frame drew stays.
template <class Cache> std::size_t SdlRenderer::EvictUnused(Cache& cache)
{
    std::size_t total = 0;
    std::vector<typename Cache::iterator> idle;
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        total += Bytes(it->second.width, it->second.height);
        if (it->second.lastUsed != _frame)
            idle.push_back(it);
    }
    if (total <= kShapeTextureBudget)
        return 0;
    std::sort(idle.begin(), idle.end(), [](const auto& a, const auto& b) { return a->second.lastUsed < b->second.lastUsed; });
    std::size_t freed = 0;
    for (const auto& it : idle) {
        if (total - freed <= kShapeTextureBudget)
            break;
        freed += Bytes(it->second.width, it->second.height);
        if (it->second.texture)
            SDL_DestroyTexture(it->second.texture);
        cache.erase(it);
    }
    return freed;
}

} // namespace Engine
