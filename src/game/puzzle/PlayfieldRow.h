#pragma once

#include "engine/ComponentOf.h"

#include <vector>

class PlayfieldCell;

// One line of cells, made from the row's first cell as the template.
class PlayfieldRow : public Engine::ComponentOf<PlayfieldRow> {
public:
    static constexpr float kCellSpacing = 3.0f; // between the cells of a row

    PlayfieldRow() = default;
    PlayfieldRow(const PlayfieldRow& other) : ComponentOf<PlayfieldRow>(other), _cell(other._cell), _size(other._size) {}

    void SetTemplate(PlayfieldCell* cell) { _cell = cell; }
    void RemapReferences(const Engine::CloneMap& map) override;

    // The template followed by count - 1 copies, placed left to right.
    void CreateCells(int count);
    // Row height and cell side; copies made afterwards take it from the template.
    void SetSize(float size);
    void AnimateAppear();

    const std::vector<PlayfieldCell*>& cells() const { return _cells; }
    Engine::RectTransform* container() const;

private:
    PlayfieldCell* _cell = nullptr;
    std::vector<PlayfieldCell*> _cells;
    float _size = 0.0f;
};
