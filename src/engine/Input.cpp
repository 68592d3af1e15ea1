/*
 * Front-end calls update held state and per-frame edges, which the game polls until EndFrame
 * clears the edges and leaves held keys standing.
 */
#include "engine/Input.h"

namespace Engine {

void Input::PressKey(KeyCode key)
{
    _held[Index(key)] = true;
    _down[Index(key)] = true;
    _pressedOrder.push_back(key);
    _pending = true;
}

void Input::ReleaseKey(KeyCode key)
{
    // The down edge stays set, so a press and release within one frame still reads as pressed.
    _held[Index(key)] = false;
    _up[Index(key)] = true;
    _pending = true;
}

void Input::QueuePointer(PointerEvent event)
{
    _pointerPosition = event.position;
    if (event.type == PointerEvent::Type::Down)
        _pointerHeld = _pointerDown = true;
    else if (event.type == PointerEvent::Type::Up)
        _pointerHeld = false;
    _pointerQueue.push_back(event);
    _pending = true;
}

std::vector<PointerEvent> Input::TakePointerEvents()
{
    std::vector<PointerEvent> events;
    // Leaves the queue empty, so each event is handed out once.
    events.swap(_pointerQueue);
    return events;
}

void Input::EndFrame()
{
    _down.fill(false);
    _up.fill(false);
    _pressedOrder.clear();
    _pointerQueue.clear();
    _pointerDown = false;
    _pending = false;
}

} // namespace Engine
