/*
 * Lets a template create the overlay and fill in its background image by name.
 */
#include "game/screens/ScreenOverlay.h"

#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Image.h"

void ScreenOverlay::Register(Engine::ComponentRegistry& registry)
{
    registry.Add<ScreenOverlay>("ScreenOverlay")
        .Reference("background", &ScreenOverlay::_background);
}

