#include "engine/ui/DrawList.h"

#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

#include <algorithm>

namespace Engine {

void DrawList::Build(Runtime& runtime)
{
    for (std::size_t i = 0; i < _batchesUsed; ++i)
        _batches[i].entries.clear();
    _batchesUsed = 0;
    for (const auto& root : runtime.roots())
        Visit(*root, State{});

    _order.resize(_batchesUsed);
    for (std::size_t i = 0; i < _batchesUsed; ++i)
        _order[i] = i;
    std::stable_sort(_order.begin(), _order.end(),
                     [&](std::size_t a, std::size_t b) { return _batches[a].sortingOrder < _batches[b].sortingOrder; });
    _entries.clear();
    for (const std::size_t index : _order)
        _entries.insert(_entries.end(), _batches[index].entries.begin(), _batches[index].entries.end());
}

int DrawList::OpenBatch(int sortingOrder)
{
    if (_batchesUsed == _batches.size())
        _batches.emplace_back();
    _batches[_batchesUsed].sortingOrder = sortingOrder;
    return static_cast<int>(_batchesUsed++);
}

void DrawList::Visit(SceneObject& object, State state)
{
    if (!object.activeInHierarchy())
        return;

    // What the object's own components change applies to it and its subtree.
    const Graphic* graphic = nullptr;
    for (const auto& component : object.components()) {
        const auto* element = dynamic_cast<const UiElement*>(component.get());
        if (!element || !element->isActiveAndEnabled())
            continue;
        switch (element->uiKind()) {
        case UiElement::Kind::Canvas: {
            const auto& canvas = static_cast<const Canvas&>(*element);
            if (state.batch < 0 || canvas.overrideSorting())
                state.batch = OpenBatch(canvas.sortingOrder());
            break;
        }
        case UiElement::Kind::FadeGroup: {
            const auto& group = static_cast<const FadeGroup&>(*element);
            state.fade *= group.alpha();
            state.blocks = state.blocks && group.blocksRaycasts();
            break;
        }
        case UiElement::Kind::RectMask: {
            const Rect clip = static_cast<const RectMask&>(*element).WorldClipRect();
            state.clip = state.clipped ? Rect::Intersect(state.clip, clip) : clip;
            state.clipped = true;
            break;
        }
        case UiElement::Kind::Graphic:
            // One graphic per object, as objects have one rectangle.
            if (!graphic)
                graphic = static_cast<const Graphic*>(element);
            break;
        }
    }
    if (state.batch < 0) {
        // Outside any canvas nothing is drawn, but a canvas may sit further down.
        for (const auto& child : object.children())
            Visit(*child, state);
        return;
    }
    if (state.clipped && (state.clip.width <= 0.0f || state.clip.height <= 0.0f))
        return;

    const RectTransform& rt = object.rectTransform();
    if (graphic && !(state.clipped && !state.clip.Overlaps(rt.WorldBounds()))) {
        Batch& batch = _batches[static_cast<std::size_t>(state.batch)];
        DrawEntry& entry = batch.entries.emplace_back();
        entry.graphic = graphic;
        entry.image = graphic->asImage();
        entry.label = graphic->asLabel();
        entry.object = &object;
        entry.matrix = rt.localToWorld();
        entry.rect = rt.rect();
        entry.fade = state.fade;
        entry.color = graphic->drawColor();
        entry.color.a *= state.fade;
        entry.clipped = state.clipped;
        entry.clip = state.clip;
        entry.raycastTarget = graphic->raycastTarget() && state.blocks;
        entry.sortingOrder = batch.sortingOrder;
    }
    for (const auto& child : object.children())
        Visit(*child, state);
}

const DrawEntry* DrawList::HitTest(Vector2 world) const
{
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it)
        if (it->raycastTarget && it->Contains(world))
            return &*it;
    return nullptr;
}

void DrawList::HitTestAll(Vector2 world, std::vector<const DrawEntry*>& hits) const
{
    hits.clear();
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it)
        if (it->raycastTarget && it->Contains(world))
            hits.push_back(&*it);
}

} // namespace Engine
