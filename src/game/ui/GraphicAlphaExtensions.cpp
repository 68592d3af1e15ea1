/*
 * Both setters test the pointer first, then forward to the graphic; the alpha passes through
 * unclamped.
 */
#include "game/ui/GraphicAlphaExtensions.h"

void GraphicAlphaExtensions::SetAlpha(Engine::Graphic* target, float a)
{
    if (target)
        target->SetAlpha(a);
}

void GraphicAlphaExtensions::SetColorAlpha(Engine::Graphic* target, Engine::Color color, float a)
{
    if (target)
        target->SetColor(color.WithAlpha(a));
}
