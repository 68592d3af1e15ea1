/*
 * Builds a line of square cells from a template and places them itself, without a layout group.
 * SetSize must come before CreateCells, which takes both the cell side and the spacing step from
 * it.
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
    _cells.reserve(static_cast<std::size_t>(std::max(count, 0)));
    const float step = _size + kCellSpacing;
    for (int k = 0; k < count; ++k) {
        PlayfieldCell* cell = _cellTemplate.Instantiate<PlayfieldCell>(&gameObject());
        // If the template yields no cell the loop stops, and the width below counts only the cells
        // made.
        if (!cell)
            break;
        cell->SetSize(_size);
        cell->rectTransform().SetAnchoredPosition({step * static_cast<float>(k) + _size / 2.0f, 0.0f});
        _cells.push_back(cell);
    }
    // The last cell has no gap after it. With size 50 and 4 cells the step is 53, the centres lie
    // at 25, 78, 131 and 184, and the width is 4 * 53 - 3 = 209.
    const float width = step * static_cast<float>(_cells.size()) - kCellSpacing;
    rectTransform().SetSizeDelta({width, _size});
}

void PlayfieldRow::SetSize(float size)
{
    _size = size;
    Engine::RectTransform& transform = rectTransform();
    transform.SetSizeDelta({transform.sizeDelta().x, size});
}

void PlayfieldRow::AnimateAppear()
{
    if (auto* group = GetComponent<Engine::FadeGroup>())
        Engine::Tweens::Fade(*group, 1.0f, 0.2f).From(0.0f);
}

Engine::RectTransform* PlayfieldRow::container() const { return rectTransform().parent(); }
