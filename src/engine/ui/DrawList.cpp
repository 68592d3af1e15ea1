#include "engine/ui/DrawList.h"

#include "engine/Runtime.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentCast.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

#include <algorithm>

namespace Engine {

void DrawList::Build(Runtime& runtime)
{
    _batchOrders.clear();
    _entryBatch.clear();
    _entries.clear();
    for (const auto& root : runtime.roots())
        Visit(*root, State{});
    SortBatches();
}

int DrawList::OpenBatch(int sortingOrder)
{
    _batchOrders.push_back(sortingOrder);
    return static_cast<int>(_batchOrders.size()) - 1;
}

// Entries were written in hierarchy order; regroup them by batch, batches by
// sorting order (ties: the order they were opened in). Usually they are in
// order already and nothing moves.
void DrawList::SortBatches()
{
    bool ordered = true;
    for (std::size_t i = 1; i < _entryBatch.size() && ordered; ++i) {
        const int a = _entryBatch[i - 1], b = _entryBatch[i];
        ordered = a == b || (a < b && _batchOrders[static_cast<std::size_t>(a)] <= _batchOrders[static_cast<std::size_t>(b)]);
    }
    // Batch indices grow in opening order, so a batch seen again after another one means interleaving.
    if (ordered)
        return;

    const std::size_t batches = _batchOrders.size();
    std::vector<std::size_t> byOrder(batches);
    for (std::size_t i = 0; i < batches; ++i)
        byOrder[i] = i;
    std::stable_sort(byOrder.begin(), byOrder.end(), [&](std::size_t a, std::size_t b) { return _batchOrders[a] < _batchOrders[b]; });
    _batchRank.assign(batches, 0);
    for (std::size_t rank = 0; rank < batches; ++rank)
        _batchRank[byOrder[rank]] = static_cast<int>(rank);

    // A counting sort by rank keeps hierarchy order within each batch.
    _batchStart.assign(batches + 1, 0);
    for (const int batch : _entryBatch)
        ++_batchStart[static_cast<std::size_t>(_batchRank[static_cast<std::size_t>(batch)]) + 1];
    for (std::size_t i = 1; i <= batches; ++i)
        _batchStart[i] += _batchStart[i - 1];
    _scratch.resize(_entries.size());
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        const auto rank = static_cast<std::size_t>(_batchRank[static_cast<std::size_t>(_entryBatch[i])]);
        _scratch[_batchStart[rank]++] = _entries[i];
    }
    _entries.swap(_scratch);
}

void DrawList::Visit(SceneObject& object, State state)
{
    if (!object.activeInHierarchy())
        return;

    // What the object's own components change applies to it and its subtree.
    const Graphic* graphic = nullptr;
    for (const auto& component : object.components()) {
        const auto* element = ComponentCast<UiElement>(*component);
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
    if (graphic && Shows(*graphic, rt, state)) {
        // Built whole rather than value-initialised and then filled: zeroing a
        // 128-byte entry first costs as much as the rest of the visit.
        const ParticleSystem* particles = graphic->asParticles();
        Color color = graphic->drawColor();
        color.a *= state.fade;
        _entries.push_back(DrawEntry{
            .graphic = graphic,
            .image = graphic->asImage(),
            .label = graphic->asLabel(),
            .particles = particles,
            .object = &object,
            .matrix = rt.localToWorld(),
            .rect = rt.rect(),
            .color = color,
            .fade = state.fade,
            .clipped = state.clipped,
            .clip = state.clip,
            .raycastTarget = graphic->raycastTarget() && state.blocks && !particles,
            .sortingOrder = _batchOrders[static_cast<std::size_t>(state.batch)],
        });
        _entryBatch.push_back(state.batch);
    }
    for (const auto& child : object.children())
        Visit(*child, state);
}

// Particles fly outside their object's rectangle, so only an emitter with
// no pieces is left out; the renderer clips the pieces.
bool DrawList::Shows(const Graphic& graphic, const RectTransform& rt, const State& state)
{
    if (const ParticleSystem* particles = graphic.asParticles())
        return particles->particleCount() > 0;
    return !(state.clipped && !state.clip.Overlaps(rt.WorldBounds()));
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
