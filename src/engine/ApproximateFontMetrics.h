#pragma once

#include "engine/IFontMetrics.h"

namespace Engine {

// A stand-in used until a real font is installed: every character is 0.6 em
// wide. Front ends replace it with the metrics of the packaged font.
class ApproximateFontMetrics final : public IFontMetrics {
public:
    float MeasureWidth(std::string_view font, std::string_view text, float size) const override;
    float LineHeight(std::string_view font, float size) const override;
};

} // namespace Engine
