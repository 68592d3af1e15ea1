/*
 * Limits the numbers before they are stored: the corner radius and outline width stay at 0 or
 * above, the fill amount within 0 to 1, and NaN or an infinity becomes 0.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Image::SetCornerRadius(float radius)
{
    SceneVersion::SetLook(_cornerRadius, std::isfinite(radius) ? std::max(0.0f, radius) : 0.0f);
}

void Image::SetOutlineWidth(float width)
{
    SceneVersion::SetLook(_outlineWidth, std::isfinite(width) ? std::max(0.0f, width) : 0.0f);
}

void Image::SetFillAmount(float amount)
{
    SceneVersion::SetLook(_fillAmount, std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f);
}

} // namespace Engine
