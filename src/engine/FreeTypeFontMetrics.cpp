#include "engine/FreeTypeFontMetrics.h"

#include "engine/ApproximateFontMetrics.h"
#include "engine/Logger.h"
#include "engine/Resources.h"
#include "engine/Unicode.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <optional>

namespace Engine {

namespace {
constexpr std::size_t kMaxCachedWidths = 8192;
// Unhinted, so glyph advances scale exactly with the size (the renderer's fonts are set so too).
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_NO_HINTING;
// What stands for bytes that are not UTF-8, as in the renderer.
constexpr char32_t kReplacement = 0xFFFD;

// Whole pixels of a 26.6 fixed-point value.
int Floor(FT_Pos value) { return static_cast<int>((value & -64) / 64); }
// Adding 63 before flooring lifts any fraction to the next pixel: 65 becomes 128 and gives 2,
// while 64 becomes 127 and still gives 1.
int Ceil(FT_Pos value) { return Floor(value + 63); }
} // namespace

struct FreeTypeFontMetrics::Library {
    FT_Library library = nullptr;
    ~Library()
    {
        if (library)
            FT_Done_FreeType(library);
    }
};

struct FreeTypeFontMetrics::Face {
    FT_Face face = nullptr;
    int lineSkip = 0;
    ~Face()
    {
        if (face)
            FT_Done_Face(face);
    }
};

FreeTypeFontMetrics::FreeTypeFontMetrics() : _library(std::make_unique<Library>()), _fallback(std::make_unique<ApproximateFontMetrics>())
{
    if (FT_Init_FreeType(&_library->library) != 0) {
        _library->library = nullptr;
        Logger::Error("Fonts unavailable: FreeType could not start");
        return;
    }
    // Calls Open directly, because Find returns nullptr as long as _ok is false.
    _ok = Open(std::string(kDefaultFont)) != nullptr;
    if (!_ok)
        Logger::Error("The default font Fonts/" + std::string(kDefaultFont) + ".ttf is missing or unreadable");
}

FreeTypeFontMetrics::~FreeTypeFontMetrics()
{
    // The faces go before their library.
    _faces.clear();
}

const FreeTypeFontMetrics::Face* FreeTypeFontMetrics::Open(const std::string& name) const
{
    if (const auto found = _faces.find(name); found != _faces.end())
        return found->second.get();
    const auto path = Resources::Resolve("Fonts/" + name + ".ttf");
    if (!path || !_library->library)
        return nullptr;
    auto face = std::make_unique<Face>();
    if (FT_New_Face(_library->library, path->string().c_str(), 0, &face->face) != 0) {
        // Keeps the destructor from releasing a face that was never opened.
        face->face = nullptr;
        return nullptr;
    }
    // Zero resolutions mean 72 dpi, where a point equals a pixel, so this asks for 128 pixels in
    // 26.6 units.
    if (FT_Set_Char_Size(face->face, 0, kReferenceSize * 64, 0, 0) != 0)
        return nullptr;
    face->lineSkip = Ceil(FT_MulFix(face->face->height, face->face->size->metrics.y_scale));
    return _faces.emplace(name, std::move(face)).first->second.get();
}

const FreeTypeFontMetrics::Face* FreeTypeFontMetrics::Find(std::string_view name) const
{
    if (!_ok)
        return nullptr;
    const std::string wanted = name.empty() || _missing.contains(name) ? std::string(kDefaultFont) : std::string(name);
    if (const Face* face = Open(wanted))
        return face;
    Logger::Warning("Font '" + wanted + "' not found; using " + std::string(kDefaultFont));
    // Remembering the name sends later requests straight to the default, without another file
    // lookup or warning.
    _missing.insert(wanted);
    return Open(std::string(kDefaultFont));
}

int FreeTypeFontMetrics::ReferenceWidth(std::string_view font, std::string_view text) const
{
    const Face* face = Find(font);
    if (!face)
        return 0;
    // The text may hold a NUL from bad data; it ends there, as a C string would.
    text = text.substr(0, text.find('\0'));
    // The span from the leftmost ink (or the pen's start) to the rightmost ink (or the
    // pen's end), glyph after glyph: the renderer's fonts place them so, unkerned.
    FT_Pos pen = 0;
    int left = 0, right = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::optional<char32_t> point = Unicode::Next(text, at);
        if (!point) {
            point = kReplacement;
            // An undecodable byte counts as one replacement character, and stepping over it keeps
            // the loop moving.
            ++at;
        }
        if (FT_Load_Glyph(face->face, FT_Get_Char_Index(face->face, *point), kLoadFlags) != 0)
            continue;
        const FT_GlyphSlot glyph = face->face->glyph;
        // Pen and bearing are floored separately, so each glyph lands on a whole pixel. With pen
        // 100, bearing -10 and width 700, inkLeft is 1 - 1 = 0 and the right edge is 0 + 11 + 1 =
        // 12.
        const int inkLeft = Floor(pen) + Floor(glyph->metrics.horiBearingX);
        left = std::min(left, inkLeft);
        right = std::max(right, inkLeft + Ceil(glyph->metrics.horiBearingX + glyph->metrics.width) - Floor(glyph->metrics.horiBearingX));
        pen += glyph->advance.x;
    }
    // The pen's end counts too, so trailing spaces add width although they have no ink.
    return std::max(right, Floor(pen)) - left;
}

float FreeTypeFontMetrics::MeasureWidth(std::string_view font, std::string_view text, float size) const
{
    // Written as a negation so that a NaN size also gives 0.
    if (text.empty() || !(size > 0.0f))
        return 0.0f;
    if (!_ok)
        return _fallback->MeasureWidth(font, text, size);
    std::string key;
    key.reserve(font.size() + 1 + text.size());
    // The separator keeps font "A" with text "BC" apart from font "AB" with text "C".
    key.append(font).push_back('\n');
    key.append(text);
    auto found = _widths.find(key);
    if (found == _widths.end()) {
        // Dropping everything at the limit bounds memory without tracking use; texts still on
        // screen are simply measured again.
        if (_widths.size() >= kMaxCachedWidths)
            _widths.clear();
        found = _widths.emplace(std::move(key), ReferenceWidth(font, text)).first;
    }
    // A reference width of 320 at size 32 gives 320 * 32 / 128 = 80.
    return static_cast<float>(found->second) * size / static_cast<float>(kReferenceSize);
}

float FreeTypeFontMetrics::LineHeight(std::string_view font, float size) const
{
    const Face* face = Find(font);
    if (!face)
        return _fallback->LineHeight(font, size);
    return static_cast<float>(face->lineSkip) * size / static_cast<float>(kReferenceSize);
}

} // namespace Engine
