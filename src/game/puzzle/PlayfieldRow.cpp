/*
 * Fills a row with cells made from its template and lays them out from left to right. CreateCells
 * ends by calling SetSize with the stored size, so the two can be called in either order.
 */
#include "game/puzzle/PlayfieldRow.h"

#include "engine/templates/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/FadeGroup.h"
#include "game/puzzle/PlayfieldCell.h"

void PlayfieldRow::Register(Engine::ComponentRegistry& registry)
{
    registry.Add<PlayfieldRow>("PlayfieldRow").TemplateProperty("cellTemplate", [](PlayfieldRow& self, Engine::TemplateRef cell) {
        self._cellTemplate = std::move(cell);
    });
}

void PlayfieldRow::CreateCells(int count)
{
    _cells.clear();
    // A negative count reserves nothing and makes no cells.
    _cells.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int k = 0; k < count; ++k) {
        PlayfieldCell* cell = _cellTemplate.Instantiate<PlayfieldCell>(&gameObject());
        // If the template yields no cell, the row stays shorter than asked.
        if (!cell)
            break;
        _cells.push_back(cell);
    }
    SetSize(_size);
}

void PlayfieldRow::SetSize(float size)
{
    _size = size;
    const float step = _size + kCellSpacing;
    for (std::size_t k = 0; k < _cells.size(); ++k) {
        _cells[k]->SetSize(_size);
        // At size 40 the step is 43, so three cells centre at 20, 63 and 106, and the row is 126
        // wide, with no spacing after the last.
        _cells[k]->rectTransform().SetAnchoredPosition({step * static_cast<float>(k) + _size / 2.0f, 0.0f});
    }
    const float width = _cells.empty() ? 0.0f : step * static_cast<float>(_cells.size()) - kCellSpacing;
    rectTransform().SetSizeDelta({width, _size});
}

void PlayfieldRow::AnimateAppear()
{
    if (auto* group = GetComponent<Engine::FadeGroup>())
        Engine::Tweens::Fade(*group, 1.0f, 0.2f).From(0.0f);
}

Engine::RectTransform* PlayfieldRow::container() const { return rectTransform().parent(); }
