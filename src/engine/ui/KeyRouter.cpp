/*
 * Sends each key pressed this frame to the top key layer, and on to the focus ring if no listener
 * there takes it. The listeners of all layers share one list; each handler is wrapped in a check
 * that its component's layer is the top one passed along with the key. The top layer is worked out
 * anew for each key, so a key that changes the layers affects where the next one goes.
 */
#include "engine/ui/KeyRouter.h"

#include "engine/Component.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/KeyFocus.h"

#include <vector>

namespace Engine {

namespace {

// Sibling indices from the top of the tree: comparing two gives hierarchy order.
std::vector<int> HierarchyPosition(const SceneObject& object)
{
    // Vectors compare item by item, and a prefix comes before what extends it: {0, 2} < {0, 2, 1}
    // < {0, 3}. A child therefore counts as later than its parent.
    std::vector<int> position;
    for (const SceneObject* at = &object; at; at = at->parent())
        position.push_back(at->GetSiblingIndex());
    return {position.rbegin(), position.rend()};
}

} // namespace

KeyRouter& KeyRouter::Of(Runtime& runtime)
{
    if (auto* existing = runtime.GetSystem<KeyRouter>())
        return *existing;
    return runtime.AddSystem(std::make_unique<KeyRouter>(runtime));
}

void KeyRouter::Listen(Component& owner, Handler handler)
{
    Component* listener = &owner;
    // The layer is looked up at each key, so a listener moved under another layer follows it
    // there.
    owner.Own(_listeners.Add([listener, handler = std::move(handler)](KeyCode key, const Canvas* top) {
        return LayerOf(*listener) == top && handler(key);
    }));
}

Canvas* KeyRouter::LayerOf(const Component& component)
{
    for (const SceneObject* at = &component.gameObject(); at; at = at->parent())
        if (auto* canvas = at->GetComponent<Canvas>(); canvas && canvas->isKeyLayer())
            return canvas;
    return nullptr;
}

Canvas* KeyRouter::topLayer() const
{
    Canvas* top = nullptr;
    std::vector<int> topPosition;
    for (Canvas* canvas : Canvas::Enabled()) {
        if (!canvas->isKeyLayer())
            continue;
        if (top && canvas->sortingOrder() < top->sortingOrder())
            continue;
        std::vector<int> position = HierarchyPosition(canvas->gameObject());
        // The position decides only between equal sorting orders; a higher order wins wherever it
        // sits in the tree.
        if (!top || canvas->sortingOrder() > top->sortingOrder() || position > topPosition) {
            top = canvas;
            topPosition = std::move(position);
        }
    }
    return top;
}

void KeyRouter::Route(KeyCode key)
{
    if (Canvas* top = topLayer(); top && !_listeners.OfferLatestFirst(key, top))
        KeyFocus::Of(_runtime).Take(key, *top);
}

void KeyRouter::EarlyUpdate()
{
    if (_runtime.input().keysPressedThisFrame().empty())
        return;
    // A copy: a handler may press keys for the next frame.
    const std::vector<KeyCode> keys = _runtime.input().keysPressedThisFrame();
    for (const KeyCode key : keys)
        Route(key);
}

} // namespace Engine
