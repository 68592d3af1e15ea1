/*
 * Turns SDL's event queue into pointer and key input for the runtime, focus, pause and quit calls
 * on the application, and resize and redraw callbacks. PumpAll empties the queue through Handle,
 * while Wait sleeps until something is queued and leaves it there for the next PumpAll. A function
 * from Waker ends such a sleep by queuing an event of the pump's own type. Mouse and finger
 * positions both pass through Pointer, which scales by the sizes last given to SetGeometry, so
 * those must follow each change of window size.
 */
#include "engine/sdl/SdlEventPump.h"

#include "engine/KeyCode.h"
#include "engine/PointerEvent.h"
#include "engine/Runtime.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace Engine {

namespace {

// Keys without a counterpart give nullopt, and Handle then drops them.
std::optional<KeyCode> KeyOf(const SDL_Keysym& key)
{
    // Works by offset, so KeyCode must keep its letters consecutive from A, as SDL does: SDLK_c is
    // 2 past SDLK_a and becomes A + 2.
    if (key.sym >= SDLK_a && key.sym <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key.sym - SDLK_a));
    switch (key.sym) {
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_TAB: return (key.mod & KMOD_SHIFT) ? KeyCode::BackTab : KeyCode::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Enter;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Back;
    default: return std::nullopt;
    }
}

} // namespace

SdlEventPump::SdlEventPump(Runtime& runtime) : _runtime(runtime)
{
    // SDL returns the largest Uint32 when no event types are left; _wakeEvent is then not set, and
    // Wait and Waker take 0 to mean there is none.
    const Uint32 type = SDL_RegisterEvents(1);
    if (type != static_cast<Uint32>(-1))
        _wakeEvent = type;
}

void SdlEventPump::SetGeometry(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight)
{
    // At least 1, because Pointer divides by the window sizes and a window can report 0.
    _windowWidth = static_cast<float>(std::max(1, windowWidth));
    _windowHeight = static_cast<float>(std::max(1, windowHeight));
    _pixelWidth = static_cast<float>(std::max(1, pixelWidth));
    _pixelHeight = static_cast<float>(std::max(1, pixelHeight));
}

void SdlEventPump::PumpAll()
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Handle(event);
}

void SdlEventPump::Wait(double seconds)
{
    // Without an event of its own nothing could interrupt a long wait; such waits stay short.
    if (_wakeEvent == 0)
        seconds = std::min(seconds, 0.1);
    // Rounded up: waking a little early would only spin until the time comes.
    const bool forever = !(seconds < static_cast<double>(std::numeric_limits<int>::max()) / 1000.0);
    // -1 makes SDL wait without limit, also used for times too long for an int of milliseconds.
    // Otherwise 0.0162 s becomes 17 ms, and a negative time returns at once.
    const int milliseconds = forever ? -1 : static_cast<int>(std::ceil(std::max(0.0, seconds) * 1000.0));
    SDL_WaitEventTimeout(nullptr, milliseconds);
}

std::function<void()> SdlEventPump::Waker() const
{
    // Captures the type by value rather than the pump, so the function stays valid after the pump
    // is gone. SDL_PushEvent may be called from other threads.
    return [type = _wakeEvent] {
        if (type == 0)
            return;
        SDL_Event event{};
        event.type = type;
        SDL_PushEvent(&event);
    };
}

void SdlEventPump::Pointer(int type, float windowX, float windowY)
{
    // From window units to pixels, with y turned to count up from the bottom. In an 800 x 600
    // window of 1600 x 1200 pixels, (200, 150) becomes (400, 900).
    const float x = windowX * _pixelWidth / _windowWidth;
    const float y = _pixelHeight - windowY * _pixelHeight / _windowHeight;
    _runtime.input().QueuePointer({static_cast<PointerEvent::Type>(type), {x, y}});
}

void SdlEventPump::Handle(const SDL_Event& event)
{
    Input& input = _runtime.input();
    Application& application = _runtime.application();
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches arrive as finger events too; the mouse copies SDL makes of them are dropped.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
            return;
        // Remembered so that a finger landing while the button is down does not start a second
        // press.
        _mouseHeld = event.type == SDL_MOUSEBUTTONDOWN;
        Pointer(static_cast<int>(_mouseHeld ? PointerEvent::Type::Down : PointerEvent::Type::Up),
                static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        return;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID)
            return;
        Pointer(static_cast<int>(PointerEvent::Type::Move), static_cast<float>(event.motion.x),
                static_cast<float>(event.motion.y));
        return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // One pointer: the first finger down; the others are ignored until it lifts.
        const long long finger = static_cast<long long>(event.tfinger.fingerId);
        if (event.type == SDL_FINGERDOWN) {
            // -1 stands for no finger being followed.
            if (_finger != -1 || _mouseHeld)
                return;
            _finger = finger;
        } else if (finger != _finger) {
            return;
        }
        const auto type = event.type == SDL_FINGERDOWN   ? PointerEvent::Type::Down
                          : event.type == SDL_FINGERUP   ? PointerEvent::Type::Up
                                                         : PointerEvent::Type::Move;
        // Let go only after the check above, so the lift itself is still reported and the next
        // finger down can take over.
        if (event.type == SDL_FINGERUP)
            _finger = -1;
        // SDL gives finger positions as fractions of the window; Pointer expects window units, so
        // 0.5 across an 800-wide window is passed as 400.
        Pointer(static_cast<int>(type), event.tfinger.x * _windowWidth, event.tfinger.y * _windowHeight);
        return;
    }
    case SDL_KEYDOWN:
        // Held keys do not repeat: a phone keyboard types once per press.
        if (event.key.repeat)
            return;
        if (const auto key = KeyOf(event.key.keysym))
            input.PressKey(*key);
        return;
    case SDL_KEYUP:
        // Shift may have been let go first: a Tab that goes up ends both.
        if (event.key.keysym.sym == SDLK_TAB) {
            input.ReleaseKey(KeyCode::Tab);
            input.ReleaseKey(KeyCode::BackTab);
        } else if (const auto key = KeyOf(event.key.keysym)) {
            input.ReleaseKey(*key);
        }
        return;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: application.SetFocus(true); return;
        case SDL_WINDOWEVENT_FOCUS_LOST: application.SetFocus(false); return;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: application.SetPause(true); return;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: application.SetPause(false); return;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Resize comes first, so the redraw callback runs when the new size has already been
            // handed on.
            if (_onResize)
                _onResize(event.window.data1, event.window.data2);
            if (_onExposed)
                _onExposed();
            return;
        case SDL_WINDOWEVENT_EXPOSED:
            if (_onExposed)
                _onExposed();
            return;
        default: return;
        }
    case SDL_APP_WILLENTERBACKGROUND: application.SetPause(true); return;
    case SDL_APP_DIDENTERFOREGROUND: application.SetPause(false); return;
    case SDL_QUIT:
    case SDL_APP_TERMINATING: application.Quit(); return;
    // The pump's own wake event ends up here: its work was done once it interrupted Wait.
    default: return;
    }
}

} // namespace Engine
