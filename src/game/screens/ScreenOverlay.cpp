/*
 * Lets a template fill in the overlay's background image, and points that reference at the copy's
 * own image when the overlay is cloned.
 */
#include "game/screens/ScreenOverlay.h"

#include "engine/CloneMap.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Image.h"

void ScreenOverlay::Register(Engine::ComponentRegistry& registry)
{
    registry.Add<ScreenOverlay>("ScreenOverlay")
        .Reference<Engine::Image>("background", [](ScreenOverlay& self, Engine::Image* image) { self._background = image; });
}

void ScreenOverlay::RemapReferences(const Engine::CloneMap& map) { map.Remap(_background); }
