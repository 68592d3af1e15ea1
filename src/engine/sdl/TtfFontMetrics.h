#pragma once

#include "engine/IFontMetrics.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace Engine {

class TtfFontCache;

// Text measured with the packaged TrueType fonts, the same with or without a
// window. Widths are taken at one large reference size and scaled, so they
// are exactly proportional to the size asked for. Without SDL_ttf or the
// font it falls back to the approximate metrics.
class TtfFontMetrics final : public IFontMetrics {
public:
    static constexpr int kReferenceSize = 128;

    explicit TtfFontMetrics(std::shared_ptr<TtfFontCache> fonts = nullptr);
    ~TtfFontMetrics() override;

    float MeasureWidth(std::string_view font, std::string_view text, float size) const override;
    float LineHeight(std::string_view font, float size) const override;

    const std::shared_ptr<TtfFontCache>& fonts() const { return _fonts; }

private:
    std::shared_ptr<TtfFontCache> _fonts;
    std::unique_ptr<IFontMetrics> _fallback;
    // Reference widths by font name and text: layout asks for the same texts every frame.
    mutable std::unordered_map<std::string, float> _widths;
};

} // namespace Engine
