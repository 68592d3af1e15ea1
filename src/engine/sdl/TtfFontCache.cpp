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
    if (!Open(std::string(kDefaultFont), 64)) {
        Logger::Error("The default font " + Resources::FontFile(kDefaultFont) + " is missing or unreadable");
        _ok = false;
    }
}

TtfFontCache::~TtfFontCache()
{
    for (auto& [key, font] : _fonts)
        TTF_CloseFont(font);
    _fonts.clear();
    if (TTF_WasInit())
        TTF_Quit();
}

TTF_Font* TtfFontCache::Open(const std::string& name, int pixelSize)
{
    const auto key = std::make_pair(name, pixelSize);
    if (const auto found = _fonts.find(key); found != _fonts.end())
        return found->second;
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
    _fonts.emplace(key, font);
    return font;
}

TTF_Font* TtfFontCache::Get(std::string_view name, int pixelSize)
{
    if (!_ok)
        return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 2048);
    std::string wanted = name.empty() ? std::string(kDefaultFont) : std::string(name);
    if (_missing.contains(wanted))
        wanted = kDefaultFont;
    if (TTF_Font* font = Open(wanted, pixelSize))
        return font;
    if (wanted != kDefaultFont) {
        Logger::Warning("Font '" + wanted + "' not found; using " + std::string(kDefaultFont));
        _missing.insert(wanted);
    }
    return Open(std::string(kDefaultFont), pixelSize);
}

} // namespace Engine
