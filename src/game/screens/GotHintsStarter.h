#pragma once

#include "engine/ComponentOf.h"
#include "game/screens/GotHintsPopupController.h"

namespace Engine {
class ComponentRegistry;
}

// Spawns the floating got-hints label (the template ScreensData names) at its
// own place, for the spots that grant hints (the free hint, a shop pack).
class GotHintsStarter : public Engine::ComponentOf<GotHintsStarter> {
public:
    static void Register(Engine::ComponentRegistry& registry);

    // The authored settings: where it shows, how many (0: the game's pack size)
    // and a font size for tight spots (0: the label's own).
    void Setup(GotHintsPopupController::ShowPlacement placement, int hintsNumber, int correctedFontSize);

    void ShowGotHints();
    // The label made, so the caller may follow it (nullptr when its template is
    // refused); it destroys itself when done.
    GotHintsPopupController* ShowGotHints(int hintsNumber);

private:
    GotHintsPopupController::ShowPlacement _placement = GotHintsPopupController::ShowPlacement::FreeHint;
    int _hintsNumber = 0;
    int _correctedFontSize = 0;
};
