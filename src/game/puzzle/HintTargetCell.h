#pragma once

#include "engine/ComponentOf.h"
#include "engine/ui/IPointerClickHandler.h"

#include <functional>

namespace Engine {
class Image;
}

class PlayfieldCell;

// The tappable target the hint overlay lays over one open cell.
class HintTargetCell : public Engine::ComponentOf<HintTargetCell>, public Engine::IPointerClickHandler {
public:
    using PressedCallback = std::function<void(HintTargetCell&)>;

    // Called with this target when it is tapped.
    void SetOnPressed(PressedCallback callback) { _onPressed = std::move(callback); }

    // Takes the cell's row and column, moves over it and grows 10 past its size each way.
    void Initialize(const PlayfieldCell& cell);

    int i() const { return _i; }
    int j() const { return _j; }
    // The target's own image, the one that fades with the overlay.
    Engine::Image* image() const;

    void OnPointerClick(const Engine::PointerEventData& data) override;

private:
    int _i = 0;
    int _j = 0;
    PressedCallback _onPressed;
};
