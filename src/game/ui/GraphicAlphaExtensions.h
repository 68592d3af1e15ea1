#pragma once

#include "engine/Color.h"
#include "engine/ui/Graphic.h"

// Alpha changes on any graphic (image or label); nothing happens when it is missing.
class GraphicAlphaExtensions {
public:
    // Keeps the colour, sets the alpha.
    static void SetAlpha(Engine::Graphic* target, float a);
    static void SetColorAlpha(Engine::Graphic* target, Engine::Color color, float a);
};
