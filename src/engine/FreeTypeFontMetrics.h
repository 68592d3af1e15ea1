#pragma once

#include "engine/IFontMetrics.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine {

// Text measured with the packaged TrueType fonts through FreeType, the same with
// or without a window and without SDL: the widths are those SDL_ttf draws the
// text at in the renderer (its glyphs side by side, unhinted; for the packaged
// fonts it neither kerns nor joins), taken at one large reference size and
// scaled, so they are exactly proportional to the size asked for. A name is a file under the assets' Fonts folder without its
// extension ("DejaVuSans-Bold"); the empty name is the default font, which also
// stands in, with one warning, for a name that cannot be opened. Without the
// default font it falls back to the approximate metrics.
class FreeTypeFontMetrics final : public IFontMetrics {
public:
    static constexpr int kReferenceSize = 128;
    static constexpr std::string_view kDefaultFont = "DejaVuSans";

    FreeTypeFontMetrics();
    ~FreeTypeFontMetrics() override;
    FreeTypeFontMetrics(const FreeTypeFontMetrics&) = delete;
    FreeTypeFontMetrics& operator=(const FreeTypeFontMetrics&) = delete;

    float MeasureWidth(std::string_view font, std::string_view text, float size) const override;
    float LineHeight(std::string_view font, float size) const override;

    // Whether the default font could be opened (otherwise the metrics are approximate).
    bool ok() const { return _ok; }
    // The width in whole pixels at the reference size, as SDL_ttf measures it.
    int ReferenceWidth(std::string_view font, std::string_view text) const;

private:
    struct Library;
    struct Face;

    // The face for `name`, the default standing in; nullptr only when not ok().
    const Face* Find(std::string_view name) const;
    const Face* Open(const std::string& name) const;

    std::unique_ptr<Library> _library;
    bool _ok = false;
    std::unique_ptr<IFontMetrics> _fallback;
    mutable std::map<std::string, std::unique_ptr<Face>, std::less<>> _faces;
    mutable std::set<std::string, std::less<>> _missing;
    // Reference widths by font name and text: layout asks for the same texts every frame.
    mutable std::unordered_map<std::string, int> _widths;
};

} // namespace Engine
