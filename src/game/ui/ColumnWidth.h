#pragma once

#include "engine/ComponentOf.h"

namespace Engine {
class ComponentRegistry;
}

// Keeps its object a phone's column on a wide screen: at most `maxWidth` wide,
// centred in its parent (the whole parent when that is narrower); its vertical
// place is left as authored. It follows its canvas's layout (CanvasLayoutController).
class ColumnWidth : public Engine::ComponentOf<ColumnWidth> {
public:
    static void Register(Engine::ComponentRegistry& registry);

    float maxWidth() const { return _maxWidth; }
    void Fit();

    void OnEnable() override;

private:
    float _maxWidth = 1220.0f;
};
