#pragma once

#include <cstdint>
#include <functional>

union SDL_Event;

namespace Engine {

class Runtime;

// Turns SDL's events into the engine's: the mouse, or the first finger on a
// touch screen, is the one pointer (y flipped into world space and scaled
// from window units to output pixels); letters, arrows and Escape (or the
// system back key) are keys; focus and minimising are the application's
// focus and pause; closing the window asks to quit.
class SdlEventPump {
public:
    using ResizeHandler = std::function<void(int windowWidth, int windowHeight)>;

    explicit SdlEventPump(Runtime& runtime);

    // The window's size in SDL's window units and the output's size in pixels.
    void SetGeometry(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    // Called when the window's size changes, before any later event is read.
    void SetResizeHandler(ResizeHandler handler) { _onResize = std::move(handler); }
    // Called when the window's contents were lost and must be drawn again.
    void SetExposedHandler(std::function<void()> handler) { _onExposed = std::move(handler); }

    // Handles every event waiting in SDL's queue.
    void PumpAll();
    // Sleeps until an event is waiting or `seconds` pass (infinity: until an
    // event); the event stays queued for PumpAll.
    void Wait(double seconds);
    // Interrupts a wait from any thread, with an event of the pump's own.
    std::function<void()> Waker() const;
    void Handle(const SDL_Event& event);

private:
    void Pointer(int type, float windowX, float windowY);

    Runtime& _runtime;
    ResizeHandler _onResize;
    std::function<void()> _onExposed;
    std::uint32_t _wakeEvent = 0; // SDL's type for the waker's events; 0 when none could be had
    float _windowWidth = 1, _windowHeight = 1;
    float _pixelWidth = 1, _pixelHeight = 1;
    long long _finger = -1; // the finger that is the pointer; -1 when none is down
    bool _mouseHeld = false;
};

} // namespace Engine
