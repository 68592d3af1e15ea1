#include "game/puzzle/HintTargetCell.h"

#include "engine/ui/Image.h"
#include "game/puzzle/PlayfieldCell.h"
#include "game/puzzle/Playfield.h"

void HintTargetCell::Initialize(const PlayfieldCell& cell)
{
    _i = cell.i();
    _j = cell.j();
    Engine::RectTransform& transform = rectTransform();
    // Reaching into the gaps round the cell, but not over the next cell's target.
    transform.SetSizeDelta(cell.sizeDelta() + Engine::Vector2{Playfield::kCellSpacing, Playfield::kRowSpacing});
    transform.SetPosition(cell.position());
}

void HintTargetCell::OnPointerClick(const Engine::PointerEventData&)
{
    if (_onPressed)
        _onPressed(*this);
}

Engine::Image* HintTargetCell::image() const { return GetComponent<Engine::Image>(); }
