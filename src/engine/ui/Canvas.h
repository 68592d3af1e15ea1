#pragma once

#include "engine/ComponentOf.h"
#include "engine/Rect.h"
#include "engine/SceneVersion.h"
#include "engine/ui/UiElement.h"

#include <vector>

namespace Engine {

class Screen;

// A surface that UI graphics are drawn on. A root canvas (no enabled canvas
// above it) fills the screen: its rectangle is the screen in canvas units
// (see CanvasScaler), origin at the bottom left. A nested canvas draws with
// its parent unless it overrides sorting. Canvases draw in ascending
// sorting order; equal orders keep hierarchy order.
//
// A canvas that sorts on its own and takes keys is a layer for the keyboard
// (a screen, a popup): the topmost such layer gets every key (see KeyRouter).
class Canvas : public ComponentOf<Canvas, UiElement> {
public:
    Kind uiKind() const override { return Kind::Canvas; }

    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { SceneVersion::SetHit(_sortingOrder, order); }
    bool overrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value) { SceneVersion::SetHit(_overrideSorting, value); }
    bool takesKeys() const { return _takesKeys; }
    void SetTakesKeys(bool value) { _takesKeys = value; }
    // Sorts on its own, takes keys and is switched on.
    bool isKeyLayer() const { return _takesKeys && sortsOnItsOwn() && isActiveAndEnabled(); }

    bool isRootCanvas() const;
    // This canvas when it is a root, else the root canvas above it.
    const Canvas& rootCanvas() const;
    // True when this canvas starts its own drawing batch.
    bool sortsOnItsOwn() const { return _overrideSorting || isRootCanvas(); }

    // Screen pixels per canvas unit (from the root canvas's scaler; 1 without one).
    float scaleFactor() const;
    // The root canvas's size in canvas units.
    Vector2 size() const;
    // The screen's safe area in canvas units, measured from the root canvas's lower-left corner.
    Rect SafeArea() const;

    // Makes every root canvas fill the screen; cheap when nothing changed.
    static void FitRootCanvases(const Screen& screen);
    // The current runtime's enabled canvases, in the order they were enabled.
    static const std::vector<Canvas*>& Enabled();

    void OnEnable() override;
    void OnDisable() override;

private:
    void FitToScreen(const Screen& screen);

    static std::vector<Canvas*>& EnabledList();

    int _sortingOrder = 0;
    bool _overrideSorting = false;
    bool _takesKeys = false;
};

} // namespace Engine
