#pragma once

#include "engine/ui/Image.h"

class ImageExtensions {
public:
    // Keeps the colour; the alpha is kept in [0, 1]. Nothing when the image is missing.
    static void SetAlpha(Engine::Image* image, float alpha);
};
