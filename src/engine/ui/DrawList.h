#pragma once

#include "engine/ui/DrawEntry.h"

#include <vector>

namespace Engine {

class Graphic;
class RectTransform;
class Runtime;
class SceneObject;

// Every visible graphic of the scene in drawing order, back to front.
// Renderers draw it forwards; the event system hit-tests it backwards, so
// what is drawn on top is what the pointer reaches.
//
// Canvas batches are ordered by sorting order (ties keep hierarchy order);
// within a batch, graphics follow the hierarchy depth first, parents before
// children, siblings in order; an object draws its first graphic only.
// Graphics outside any canvas, on inactive objects, disabled or clipped
// away entirely are left out, and so are particle emitters with no pieces.
// Particles never take the pointer.
class DrawList {
public:
    // Rebuilds the list from the runtime's scene (storage is reused).
    void Build(Runtime& runtime);

    const std::vector<DrawEntry>& entries() const { return _entries; }
    bool empty() const { return _entries.empty(); }

    // The topmost entry under the point that takes the pointer, or nullptr.
    const DrawEntry* HitTest(Vector2 world) const;
    // Every such entry under the point, topmost first.
    void HitTestAll(Vector2 world, std::vector<const DrawEntry*>& hits) const;

private:
    struct State {
        int batch = -1;
        float fade = 1.0f;
        bool blocks = true;
        bool clipped = false;
        Rect clip;
    };
    void Visit(SceneObject& object, State state);
    static bool Shows(const Graphic& graphic, const RectTransform& rt, const State& state);
    int OpenBatch(int sortingOrder);
    void SortBatches();

    std::vector<int> _batchOrders;   // sorting order of each batch, in the order they were opened
    std::vector<int> _entryBatch;    // batch of each entry
    std::vector<int> _batchRank;
    std::vector<std::size_t> _batchStart;
    std::vector<DrawEntry> _entries;
    std::vector<DrawEntry> _scratch;
};

} // namespace Engine
