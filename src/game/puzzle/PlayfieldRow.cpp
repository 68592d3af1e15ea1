#include "game/puzzle/PlayfieldRow.h"

#include "engine/CloneMap.h"
#include "engine/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/FadeGroup.h"
#include "game/puzzle/PlayfieldCell.h"

void PlayfieldRow::RemapReferences(const Engine::CloneMap& map) { map.Remap(_cell); }

void PlayfieldRow::CreateCells(int count)
{
    _cells.clear();
    if (!_cell)
        return;
    _cells.reserve(static_cast<std::size_t>(std::max(count, 1)));
    _cells.push_back(_cell);
    Engine::SceneObject* parent = _cell->gameObject().parent();
    Engine::Runtime& runtime = Engine::Runtime::Current();
    for (int k = 1; k < count; ++k)
        _cells.push_back(&runtime.Instantiate(*_cell, parent));
    const float step = _size + kCellSpacing;
    for (std::size_t j = 0; j < _cells.size(); ++j)
        _cells[j]->rectTransform().SetAnchoredPosition({step * static_cast<float>(j) + _size / 2.0f, 0.0f});
    const float width = step * static_cast<float>(_cells.size()) - kCellSpacing;
    rectTransform().SetSizeDelta({width, _size});
}

void PlayfieldRow::SetSize(float size)
{
    _size = size;
    Engine::RectTransform& transform = rectTransform();
    transform.SetSizeDelta({transform.sizeDelta().x, size});
    if (_cell)
        _cell->SetSize(size);
}

void PlayfieldRow::AnimateAppear()
{
    if (auto* group = GetComponent<Engine::FadeGroup>())
        Engine::Tweens::Fade(*group, 1.0f, 0.2f).From(0.0f);
}

Engine::RectTransform* PlayfieldRow::container() const { return rectTransform().parent(); }
