#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace Engine {

// Open SDL_ttf fonts by name and pixel size, for the renderer (the layout
// measures with FreeTypeFontMetrics, which agrees with them). A name is a file under the assets' Fonts folder without its
// extension ("DejaVuSans-Bold"); the empty name is the default font. An
// unknown name falls back to the default, with one warning per name.
// At most kMostOpen are kept open (each holds its face and glyphs, some
// 200 KB): past that, the least recently asked for is closed, so a font is
// valid only until the next Get.
class TtfFontCache {
public:
    static constexpr std::string_view kDefaultFont = "DejaVuSans";
    static constexpr std::size_t kMostOpen = 8;

    TtfFontCache();
    ~TtfFontCache();
    TtfFontCache(const TtfFontCache&) = delete;
    TtfFontCache& operator=(const TtfFontCache&) = delete;

    // False when SDL_ttf could not start or the default font is unreadable;
    // Get then returns nullptr.
    bool ok() const { return _ok; }
    // The font at `pixelSize` (clamped to 1..2048); nullptr only when not ok().
    TTF_Font* Get(std::string_view name, int pixelSize);
    std::size_t openCount() const { return _fonts.size(); }

private:
    TTF_Font* OpenFont(const std::string& name, int pixelSize);

    bool _ok = false;
    struct Open {
        TTF_Font* font;
        long lastAsked;
    };
    std::map<std::pair<std::string, int>, Open> _fonts;
    long _asked = 0;
    std::set<std::string, std::less<>> _missing;
};

} // namespace Engine
