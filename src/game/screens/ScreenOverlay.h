#pragma once

#include "engine/ComponentOf.h"

namespace Engine {
class ComponentRegistry;
class Image;
} // namespace Engine

// The full-screen cover a screen switch fades through.
class ScreenOverlay : public Engine::ComponentOf<ScreenOverlay> {
public:
    static void Register(Engine::ComponentRegistry& registry);

    Engine::Image* background() const { return _background; }

private:
    Engine::Image* _background = nullptr;
};
