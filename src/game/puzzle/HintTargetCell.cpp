/*
 * Places a clickable target over a board cell, keeps that cell's indices and hands clicks to a
 * single callback.
 */
#include "game/puzzle/HintTargetCell.h"

#include "engine/ui/Image.h"
#include "game/puzzle/PlayfieldCell.h"

void HintTargetCell::Initialize(const PlayfieldCell& cell)
{
    _i = cell.i();
    _j = cell.j();
    Engine::RectTransform& transform = rectTransform();
    // A size delta of 60 by 60 becomes 70 by 70.
    transform.SetSizeDelta(cell.sizeDelta() + Engine::Vector2{10, 10});
    transform.SetPosition(cell.position());
}

void HintTargetCell::OnPointerClick(const Engine::PointerEventData&)
{
    if (_onPressed)
        _onPressed(*this);
}

Engine::Image* HintTargetCell::image() const { return GetComponent<Engine::Image>(); }
