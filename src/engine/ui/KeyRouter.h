#pragma once

#include "engine/KeyCode.h"
#include "engine/ListenerList.h"
#include "engine/RuntimeSystem.h"

#include <functional>

namespace Engine {

class Canvas;
class Component;
class Runtime;

// Hands the frame's key presses out at the start of the frame, in the order
// they came. Each goes to the topmost key layer (Canvas: an enabled canvas that
// sorts on its own and takes keys; the highest sorting order, and of equals the
// later in the hierarchy), and there to the handlers listening inside that
// layer, the most recent first, until one takes it. A key none of them takes
// goes to the layer's focus ring (KeyFocus: Tab and the arrows move it, Enter
// and Space press), and no further: what lies under a popup never hears it.
class KeyRouter final : public RuntimeSystem {
public:
    // True when the handler used the key.
    using Handler = std::function<bool(KeyCode key)>;

    explicit KeyRouter(Runtime& runtime) : _runtime(runtime) {}

    // The runtime's router, added on first use.
    static KeyRouter& Of(Runtime& runtime);

    // `owner` hears keys while it is active and enabled, when its layer is on top.
    void Listen(Component& owner, Handler handler);

    // The layer that gets keys now, or nullptr.
    Canvas* topLayer() const;
    // The layer `component` belongs to: the nearest key layer at or above it, or nullptr.
    static Canvas* LayerOf(const Component& component);
    // Routes one key now (the frame does this with Input's presses).
    void Route(KeyCode key);

    void EarlyUpdate() override;
    // Key presses make frames due themselves.
    double NextFrameDue(double) const override { return kNeverDue; }

private:
    Runtime& _runtime;
    ListenerList<bool(KeyCode, const Canvas*)> _listeners;
};

} // namespace Engine
