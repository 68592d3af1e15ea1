/*
 * Measures text through fonts from the shared cache at one reference size and scales the result.
 * Widths are remembered per font name and text, while the approximate metrics answer whenever the
 * cache gives no font.
 */
#include "engine/sdl/TtfFontMetrics.h"

#include "engine/ApproximateFontMetrics.h"
#include "engine/sdl/TtfFontCache.h"

#include <SDL_ttf.h>

namespace Engine {

namespace {
constexpr std::size_t kMaxCachedWidths = 8192;
} // namespace

TtfFontMetrics::TtfFontMetrics(std::shared_ptr<TtfFontCache> fonts)
    : _fonts(fonts ? std::move(fonts) : std::make_shared<TtfFontCache>()),
      _fallback(std::make_unique<ApproximateFontMetrics>())
{
}

TtfFontMetrics::~TtfFontMetrics() = default;

float TtfFontMetrics::MeasureWidth(std::string_view font, std::string_view text, float size) const
{
    // Written as a negation so that a NaN size also returns 0.
    if (text.empty() || !(size > 0.0f))
        return 0.0f;
    TTF_Font* ttf = _fonts->Get(font, kReferenceSize);
    if (!ttf)
        return _fallback->MeasureWidth(font, text, size);

    // The newline keeps font "A" with text "BC" apart from font "AB" with text "C".
    std::string key;
    key.reserve(font.size() + 1 + text.size());
    key.append(font).push_back('\n');
    key.append(text);
    auto found = _widths.find(key);
    if (found == _widths.end()) {
        int width = 0, height = 0;
        // The text may hold a NUL from bad data; SDL_ttf wants a C string.
        const std::string line(text.substr(0, text.find('\0')));
        if (TTF_SizeUTF8(ttf, line.c_str(), &width, &height) != 0)
            width = 0;
        if (_widths.size() >= kMaxCachedWidths)
            _widths.clear();
        found = _widths.emplace(std::move(key), static_cast<float>(width)).first;
    }
    // The stored width is unscaled, so one entry serves every size: 640 at reference size 128
    // gives 160 at size 32.
    return found->second * size / static_cast<float>(kReferenceSize);
}

float TtfFontMetrics::LineHeight(std::string_view font, float size) const
{
    TTF_Font* ttf = _fonts->Get(font, kReferenceSize);
    if (!ttf)
        return _fallback->LineHeight(font, size);
    return static_cast<float>(TTF_FontLineSkip(ttf)) * size / static_cast<float>(kReferenceSize);
}

} // namespace Engine
