#pragma once

#include "engine/KeyCode.h"
#include "engine/PointerEvent.h"

#include <array>
#include <vector>

namespace Engine {

// What the front end saw since the last frame. Keys are polled during the
// frame (GetKeyDown is true for the frame in which the key went down); pointer
// samples are routed to elements by the event system at the start of a frame.
class Input {
public:
    // --- front end side
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    void QueuePointer(PointerEvent event);

    // --- game side
    bool GetKey(KeyCode key) const { return _held[Index(key)]; }
    bool GetKeyDown(KeyCode key) const { return _down[Index(key)]; }
    bool GetKeyUp(KeyCode key) const { return _up[Index(key)]; }
    // Keys pressed this frame in the order they came (typing several letters in one frame).
    const std::vector<KeyCode>& keysPressedThisFrame() const { return _pressedOrder; }
    Vector2 pointerPosition() const { return _pointerPosition; }
    bool pointerHeld() const { return _pointerHeld; }
    // The pointer went down since the last frame.
    bool pointerDown() const { return _pointerDown; }

    // --- runtime side
    // Something came since the last frame, so the next one is due.
    bool pending() const { return _pending; }
    std::vector<PointerEvent> TakePointerEvents();
    void EndFrame();

private:
    static constexpr std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
    static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);

    std::array<bool, kKeys> _held{};
    std::array<bool, kKeys> _down{};
    std::array<bool, kKeys> _up{};
    std::vector<KeyCode> _pressedOrder;
    std::vector<PointerEvent> _pointerQueue;
    Vector2 _pointerPosition;
    bool _pointerHeld = false;
    bool _pointerDown = false;
    bool _pending = false;
};

} // namespace Engine
