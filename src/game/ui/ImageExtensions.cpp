/*
 * Limits the alpha before the image sees it: 1.5 becomes 1.
 */
#include "game/ui/ImageExtensions.h"

#include <algorithm>

void ImageExtensions::SetAlpha(Engine::Image* image, float alpha)
{
    if (image)
        image->SetAlpha(std::clamp(alpha, 0.0f, 1.0f));
}
