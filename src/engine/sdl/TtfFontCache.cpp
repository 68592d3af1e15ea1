/*
 * Opens SDL_ttf fonts on demand and keeps them in a map keyed by name and pixel size. A request
 * goes through Get, which settles the name and size, then OpenFont, which finds, evicts or opens.
 * A counter stamped on each hit and each open tells which font was asked for longest ago.
 */
#include "engine/sdl/TtfFontCache.h"

#include "engine/Logger.h"
#include "engine/Resources.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace Engine {

TtfFontCache::TtfFontCache()
{
    if (TTF_Init() != 0) {
        Logger::Error(std::string("Fonts unavailable: ") + TTF_GetError());
        return;
    }
    _ok = true;
    // This open tests that the default file can be read, and the font stays in the cache as its
    // first entry.
    if (!OpenFont(std::string(kDefaultFont), 64)) {
        Logger::Error("The default font " + Resources::FontFile(kDefaultFont) + " is missing or unreadable");
        _ok = false;
    }
}

TtfFontCache::~TtfFontCache()
{
    // Fonts are closed while SDL_ttf is still running, so this loop must stay ahead of TTF_Quit.
    for (auto& [key, open] : _fonts)
        TTF_CloseFont(open.font);
    _fonts.clear();
    if (TTF_WasInit())
        TTF_Quit();
}

TTF_Font* TtfFontCache::OpenFont(const std::string& name, int pixelSize)
{
    const auto key = std::make_pair(name, pixelSize);
    if (const auto found = _fonts.find(key); found != _fonts.end()) {
        found->second.lastAsked = ++_asked;
        return found->second.font;
    }
    // Room is made before opening, so with 8 fonts open a ninth key closes the one with the lowest
    // stamp.
    if (_fonts.size() >= kMostOpen) {
        const auto oldest = std::min_element(_fonts.begin(), _fonts.end(), [](const auto& a, const auto& b) {
            return a.second.lastAsked < b.second.lastAsked;
        });
        TTF_CloseFont(oldest->second.font);
        _fonts.erase(oldest);
    }
    const auto path = Resources::Resolve(Resources::FontFile(name));
    if (!path)
        return nullptr;
    TTF_Font* font = TTF_OpenFont(path->string().c_str(), pixelSize);
    if (!font)
        return nullptr;
    // No hinting: glyph advances then scale exactly with the size, so text
    // measured at one size lays out the same at every other.
    TTF_SetFontHinting(font, TTF_HINTING_NONE);
    TTF_SetFontKerning(font, 1);
    _fonts.emplace(key, Open{font, ++_asked});
    return font;
}

TTF_Font* TtfFontCache::Get(std::string_view name, int pixelSize)
{
    if (!_ok)
        return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 2048);
    std::string wanted = name.empty() ? std::string(kDefaultFont) : std::string(name);
    // A name that failed once goes straight to the default, at every size, without another file
    // lookup or warning.
    if (_missing.contains(wanted))
        wanted = kDefaultFont;
    if (TTF_Font* font = OpenFont(wanted, pixelSize))
        return font;
    if (wanted != kDefaultFont) {
        Logger::Warning("Font '" + wanted + "' not found; using " + std::string(kDefaultFont));
        _missing.insert(wanted);
    }
    return OpenFont(std::string(kDefaultFont), pixelSize);
}

} // namespace Engine
