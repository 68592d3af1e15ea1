#pragma once

#include "engine/ComponentOf.h"

#include <vector>

namespace Engine {
class ComponentRegistry;
class Image;
} // namespace Engine

// The how-to-play pager's page dots: the current page's at full strength, the others faint.
class HowToPlayDotsController : public Engine::ComponentOf<HowToPlayDotsController> {
public:
    static constexpr float kFaint = 0.5f;

    static void Register(Engine::ComponentRegistry& registry);

    void Show(int page);
    // The page whose dot is at full strength; -1 when none.
    int shownPage() const;

private:
    std::vector<Engine::Image*> _dots;
};
