/*
 * Marks one page in a row of dot images through alpha alone, so the images themselves hold the
 * state and no page number is stored.
 */
#include "game/screens/HowToPlayDotsController.h"

#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Image.h"

void HowToPlayDotsController::Register(Engine::ComponentRegistry& registry)
{
    registry.Add<HowToPlayDotsController>("HowToPlayDotsController")
        .References("dots", &HowToPlayDotsController::_dots);
}

void HowToPlayDotsController::Show(int page)
{
    for (std::size_t k = 0; k < _dots.size(); ++k)
        _dots[k]->SetAlpha(static_cast<int>(k) == page ? 1.0f : kFaint);
}

int HowToPlayDotsController::shownPage() const
{
    // Stops at the first dot at full alpha; Show with a page outside the row leaves them all
    // faint.
    for (std::size_t k = 0; k < _dots.size(); ++k)
        if (_dots[k]->alpha() >= 1.0f)
            return static_cast<int>(k);
    return -1;
}
