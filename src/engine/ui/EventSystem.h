#pragma once

#include "engine/PointerEvent.h"
#include "engine/RuntimeSystem.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/PointerEventData.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Runtime;
class SceneObject;

// Routes the one pointer to UI elements at the start of every frame. An
// event goes to the topmost element under the pointer that takes input
// (see DrawList) and bubbles up to the nearest object with a handler for it
// (IPointerDownHandler and the others). A click needs the release over the
// same click handler that was under the press, with no drag begun in
// between; a drag begins once a press with a drag handler moves
// `dragThreshold` pixels. Enter and exit follow the pointer from element to
// element, pressed or not; a release ends the hover, as a finger lifts.
class EventSystem final : public RuntimeSystem {
public:
    explicit EventSystem(Runtime& runtime) : _runtime(runtime) {}

    // The current runtime's event system, or nullptr.
    static EventSystem* current();

    float dragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels; }

    // Objects of every element under the point that takes input, nearest first.
    std::vector<SceneObject*> RaycastAll(Vector2 world);
    // The topmost one, or nullptr.
    SceneObject* Raycast(Vector2 world);
    // The object a tap at the point would click (its click handler), or nullptr.
    SceneObject* ClickTargetAt(Vector2 world);
    // Presses and releases on `object` as a tap on it would, for the keyboard:
    // its down, up and click handlers, wherever the pointer is.
    void Click(SceneObject& object);

    bool pointerHeld() const { return _held; }
    // The element under the pointer at its last sample.
    SceneObject* hovered() const { return _data.current; }

    // Routes one pointer sample now (the frame does this with Input's queue).
    void Process(const PointerEvent& event);
    // How many times the hit list has been built (it is kept while nothing that decides hits changes).
    long hitListBuilds() const { return _hitListBuilds; }

    void EarlyUpdate() override;
    void OnObjectDestroyed(SceneObject& object) override;
    // Pointer samples make frames due themselves.
    double NextFrameDue(double) const override { return kNeverDue; }

private:
    void Press();
    void Move();
    void Release();
    void UpdateHover(SceneObject* target);
    const DrawList& HitList();

    Runtime& _runtime;
    DrawList _drawList;
    std::uint64_t _hitListVersion = 0;
    bool _hitListBuilt = false;
    long _hitListBuilds = 0;
    std::vector<const DrawEntry*> _hits;
    PointerEventData _data;
    SceneObject* _clickHandler = nullptr;
    std::vector<SceneObject*> _entered; // innermost first
    std::vector<SceneObject*> _leaving;
    std::uint64_t _destroyed = 0; // objects destroyed so far, so dispatch notices
    bool _held = false;
    bool _eligibleForClick = false;
    float _dragThreshold = 10.0f;
};

} // namespace Engine
