#pragma once

#include "engine/ComponentOf.h"
#include "engine/templates/TemplateRef.h"

#include <vector>

namespace Engine {
class ComponentRegistry;
}

class PlayfieldCell;

// One line of cells, each a fresh instance of the row's cell template.
class PlayfieldRow : public Engine::ComponentOf<PlayfieldRow> {
public:
    static constexpr float kCellSpacing = 3.0f; // between the cells of a row

    static void Register(Engine::ComponentRegistry& registry);

    PlayfieldRow() = default;
    PlayfieldRow(const PlayfieldRow& other) : ComponentOf<PlayfieldRow>(other), _cellTemplate(other._cellTemplate), _size(other._size) {}

    // `count` cells placed left to right, sized as SetSize said.
    void CreateCells(int count);
    // Row height and cell side; the cells made so far follow.
    void SetSize(float size);
    void AnimateAppear();

    const std::vector<PlayfieldCell*>& cells() const { return _cells; }
    Engine::RectTransform* container() const;

private:
    Engine::TemplateRef _cellTemplate;
    std::vector<PlayfieldCell*> _cells;
    float _size = 0.0f;
};
