#pragma once

#include "engine/ComponentOf.h"
#include "engine/Event.h"

#include <functional>
#include <vector>

namespace Engine {
class ComponentRegistry;
class FadeGroup;
class Image;
class RectTransform;
class ScrollView;
class SceneObject;
} // namespace Engine

class ButtonExt;
class HintTargetCell;
class Playfield;

// The hint tool: it dims the board and lays a tappable target over every open
// cell. Its own scroll view lies over the board's and drives it, so the grid
// still scrolls under the targets. The game screen opens and closes it, wires
// the close button and decides what a tapped target does.
class HintOverlay : public Engine::ComponentOf<HintOverlay> {
public:
    struct Parts {
        Engine::Image* imgBackground = nullptr;
        Engine::Image* imgMaskBottom = nullptr;
        Engine::ScrollView* scrollView = nullptr;
        ButtonExt* btnClose = nullptr;
        Engine::FadeGroup* hintText = nullptr;
        HintTargetCell* targetTemplate = nullptr;
    };

    static constexpr float kAnimationDuration = 0.2f;

    // Its parts come from Templates/HintOverlay.json; its own canvas takes the
    // keys while it shows, so nothing under it is typed into.
    static void Register(Engine::ComponentRegistry& registry);

    HintOverlay() = default;
    // Copies carry the parts, not the board or the targets.
    HintOverlay(const HintOverlay& other);

    const Parts& parts() const { return _parts; }

    // Remembers the board, the hint button and the keyboard, lays itself over them
    // (PlaceOver), then ResetContent.
    void Initialize(Playfield& playfield, const Engine::RectTransform& btnHint, const Engine::RectTransform& keyboard);
    // Its scroll view over the board's (clipped as the board clips its rows), the close
    // button where the hint button is, the bottom mask over the keyboard, and the
    // targets of a shown overlay over their cells: again after the board moved.
    void PlaceOver();
    void ResetContent();
    void Show();
    // Nothing (and no onComplete) when not shown.
    void Hide(std::function<void()> onComplete = {});

    bool shown() const { return _enabled; }
    const std::vector<HintTargetCell*>& cells() const { return _cells; }
    // A target was tapped (the game screen spends the hint and solves its cell).
    Engine::Event<HintTargetCell&> onTargetPressed;
    // The back key while it shows (it is the key layer on top then).
    Engine::Event<> onBackPressed;

    // Keeps the board's scroll position on the overlay's while shown.
    void LateUpdate() override;
    void OnEnable() override;

private:
    Parts _parts;
    Playfield* _playfield = nullptr;
    const Engine::RectTransform* _btnHint = nullptr;
    const Engine::RectTransform* _keyboard = nullptr;
    float _bgOpacity = 0.0f;
    bool _enabled = false;
    std::vector<HintTargetCell*> _cells;
};
