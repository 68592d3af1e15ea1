#pragma once

#include "app/AppSession.h"
#include "app/HeadlessDriver.h"
#include "app/LaunchOptions.h"

#include "engine/FramePacer.h"
#include "engine/sdl/SdlEventPump.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

// The game in a browser page: the page's canvas as the window, real time, the mouse, touch
// and the physical keyboard, the sound device, and frames on demand in the browser's
// animation frames: after each frame it asks when the next is due and asks the browser for
// an animation frame then (at once, or after a timer); with nothing due it asks for none,
// so a page at rest runs nothing. An event from the page (input, focus, a resize) asks for
// a frame at once. Hiding the page (another tab, the phone's home screen) pauses the game
// and leaving it (pagehide) is the game's focus lost and pause; both run the frame that
// writes the saves, and the data folder is written back to the browser's storage after
// every frame that changed it (WebStorage).
//
// With a `driver` the page's tests reach the headless driver's commands and dump:
// `Module.glyphicaCommand(LINE)` (true when the line succeeded) and `Module.glyphicaDump()`
// (the dump's JSON text); driven frames are drawn afterwards.
class WebFrontEnd {
public:
    // Opens the page's canvas and starts the game, keeping the player's files in `dataDir`
    // (none: nothing is kept); the front end lives as long as the page. False when the canvas
    // cannot be drawn on (logged).
    static bool Start(const LaunchOptions& options, const std::optional<std::filesystem::path>& dataDir, bool driver);

    // --- the page's calls (through WebFrontEnd::Current())
    static WebFrontEnd* Current();
    // An animation frame came; a timer came (it asks for one); SDL took an event from the page.
    void OnAnimationFrame();
    void OnTimer();
    void OnEvent();
    // The page was hidden or left (focus lost and pause, now), or shows again.
    void OnVisibility(bool visible);
    // The safe-area insets the browser gives, in CSS pixels; left, top, right, bottom.
    void SetSafeArea(double left, double top, double right, double bottom);
    bool Command(const char* line);
    std::string Dump() const;

private:
    WebFrontEnd(const LaunchOptions& options, const std::optional<std::filesystem::path>& dataDir, std::unique_ptr<Engine::SdlWindow> window);

    void FitScreen();
    // Handles every event SDL holds.
    void Pump();
    // Runs the frame if one is due; then asks for the next.
    void Tick();
    // Focus lost and pause, and the frame that writes the saves, now.
    void ToBackground();
    // The game asked to end: it goes to the background and no more frames come.
    void Quit();
    void Schedule();
    void RequestAnimationFrame();

    std::unique_ptr<Engine::SdlWindow> _window;
    AppSession _session;
    Engine::SdlEventPump _pump;
    Engine::FramePacer _pacer;
    Engine::SdlRenderer _renderer;
    std::ostringstream _driverOut;
    std::unique_ptr<HeadlessDriver> _driver;
    std::optional<std::vector<int>> _safeArea;
    bool _animationFrameAsked = false;
    bool _pumping = false;
    bool _ended = false;
    bool _drawn = false;       // the first frame was drawn (the page was told)
    bool _interactive = false; // a screen took input (the page was told)
    long _timer = 0; // the browser's id of the timer asked for; 0 for none
    double _timerDue = 0.0;
};
