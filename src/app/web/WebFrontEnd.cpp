#include "app/web/WebFrontEnd.h"

#include "app/FrameStats.h"
#include "app/GameDriver.h"
#include "app/PhoneScreen.h"
#include "app/web/WebStorage.h"

#include "engine/Logger.h"
#include "engine/RealClock.h"
#include "engine/audio/AudioSystem.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/sdl/TtfFontCache.h"
#include "game/progress/TimeManager.h"
#include "game/screens/ScreenManager.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <limits>

namespace {

constexpr int kDefaultFrameRate = 60;
constexpr int kPausedFrameRate = 10; // hidden: what runs, runs slowly; nothing is drawn
constexpr const char* kCanvas = "#canvas";

WebFrontEnd*& CurrentFrontEnd()
{
    static WebFrontEnd* current = nullptr;
    return current;
}

EM_BOOL AnimationFrame(double, void*)
{
    if (WebFrontEnd* frontEnd = WebFrontEnd::Current())
        frontEnd->OnAnimationFrame();
    return EM_FALSE; // one frame at a time: the next is asked for when it is due
}

void Timer(void*)
{
    if (WebFrontEnd* frontEnd = WebFrontEnd::Current())
        frontEnd->OnTimer();
}

// Every event SDL takes from the page asks for a frame; the watch sees it before it is queued.
int EventArrived(void*, SDL_Event*)
{
    if (WebFrontEnd* frontEnd = WebFrontEnd::Current())
        frontEnd->OnEvent();
    return 0;
}

// clang-format off
// The page's lifecycle: hidden, shown, left, back from the back-forward cache (these run
// after SDL's own listeners, so its events are queued by then); and the safe-area insets
// (env(safe-area-inset-*), read off a probe element).
EM_JS(void, glyphica_page_listen, (), {
    document.addEventListener("visibilitychange", function() { _glyphica_page_visible(document.hidden ? 0 : 1); });
    addEventListener("pagehide", function() { _glyphica_page_visible(0); });
    addEventListener("pageshow", function(event) { if (event.persisted) _glyphica_page_visible(1); });
    var probe = document.createElement("div");
    probe.style.cssText = "position:fixed;visibility:hidden;pointer-events:none;" +
        "padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)";
    document.body.appendChild(probe);
    var insets = function() {
        var style = getComputedStyle(probe);
        _glyphica_safe_area(parseFloat(style.paddingLeft) || 0, parseFloat(style.paddingTop) || 0,
                            parseFloat(style.paddingRight) || 0, parseFloat(style.paddingBottom) || 0);
    };
    addEventListener("resize", insets);
    insets();
});

// The page hears of the first drawn frame and of the first screen that takes input.
EM_JS(void, glyphica_page_event, (const char* name), {
    var handler = Module[UTF8ToString(name)];
    if (handler) handler();
});

// The game ended (the back key on the main screen): the page says so.
EM_JS(void, glyphica_page_ended, (), {
    if (Module.onGlyphicaEnded) Module.onGlyphicaEnded();
});

// The page's test driver, as functions of the module.
EM_JS(void, glyphica_driver_expose, (), {
    Module.glyphicaCommand = function(line) { return ccall("glyphica_command", "number", ["string"], [line]) !== 0; };
    Module.glyphicaDump = function() { return UTF8ToString(_glyphica_dump()); };
});
// clang-format on

} // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void glyphica_page_visible(int visible)
{
    if (WebFrontEnd* frontEnd = WebFrontEnd::Current())
        frontEnd->OnVisibility(visible != 0);
}

EMSCRIPTEN_KEEPALIVE void glyphica_safe_area(double left, double top, double right, double bottom)
{
    if (WebFrontEnd* frontEnd = WebFrontEnd::Current())
        frontEnd->SetSafeArea(left, top, right, bottom);
}

EMSCRIPTEN_KEEPALIVE int glyphica_command(const char* line)
{
    WebFrontEnd* frontEnd = WebFrontEnd::Current();
    return frontEnd && frontEnd->Command(line) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* glyphica_dump()
{
    static std::string text;
    WebFrontEnd* frontEnd = WebFrontEnd::Current();
    text = frontEnd ? frontEnd->Dump() : "null";
    return text.c_str();
}
}

WebFrontEnd* WebFrontEnd::Current() { return CurrentFrontEnd(); }

bool WebFrontEnd::Start(const LaunchOptions& options, const std::optional<std::filesystem::path>& dataDir, bool driver)
{
    double cssWidth = PhoneScreen::kWidth, cssHeight = PhoneScreen::kHeight;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    std::string error;
    auto window = Engine::SdlWindow::Open("Glyphica", static_cast<int>(cssWidth), static_cast<int>(cssHeight),
                                          Engine::SdlWindow::Renderer::Accelerated, error);
    if (!window) {
        Engine::Logger::Error("the page's canvas cannot be drawn on: " + error);
        return false;
    }
    Engine::Logger::Info(std::string("Renderer: ") +
                         (window->rendererKind() == Engine::SdlWindow::Renderer::Accelerated
                              ? "accelerated (WebGL)"
                              : "software (" + window->fallbackReason() + ")"));
    // The front end lives as long as the page: the browser calls it back from here on.
    auto* frontEnd = new WebFrontEnd(options, dataDir, std::move(window));
    CurrentFrontEnd() = frontEnd;
    if (driver) {
        frontEnd->_driver = std::make_unique<HeadlessDriver>(frontEnd->_session.runtime(), frontEnd->_driverOut);
        GameDriver::AddSession(*frontEnd->_driver, frontEnd->_session);
        GameDriver::AddGame(*frontEnd->_driver);
        // The page's frames, not the driver's: what a page at rest runs.
        frontEnd->_driver->AddDumpMember("frames", [frontEnd] {
            return FrameStats::Json(frontEnd->_pacer.counts(), frontEnd->_session.runtime().DueNowBecause());
        });
        // Seconds until the page runs its next frame; null: none until an event.
        frontEnd->_driver->AddDumpMember("nextFrameIn", [frontEnd] {
            const double next = frontEnd->_pacer.NextFrameTime();
            const double now = frontEnd->_session.runtime().clock().Now();
            return next == Engine::kNeverDue ? nlohmann::ordered_json() : nlohmann::ordered_json(std::max(0.0, next - now));
        });
        glyphica_driver_expose();
    }
    SDL_AddEventWatch(EventArrived, nullptr);
    glyphica_page_listen();
    frontEnd->_session.StartGame();
    frontEnd->RequestAnimationFrame();
    return true;
}

WebFrontEnd::WebFrontEnd(const LaunchOptions& options, const std::optional<std::filesystem::path>& dataDir,
                         std::unique_ptr<Engine::SdlWindow> window)
    : _window(std::move(window)),
      _session(options, dataDir, std::make_unique<Engine::RealClock>()),
      _pump(_session.runtime()),
      _pacer(_session.runtime()),
      _renderer(_window->renderer(), std::make_shared<Engine::TtfFontCache>())
{
    Engine::Runtime& runtime = _session.runtime();
    // A page has no UDP for NTP: the device clock is the time.
    TimeManager::UseServers(runtime, {}, 0);
    Engine::AudioSystem::Install(runtime, Engine::SdlAudioBackend::OpenOrNull(runtime.wakeSignal()));
    _renderer.SetClearColor(PhoneScreen::Background());
    FitScreen();
    _pump.SetResizeHandler([this](int, int) { FitScreen(); });
    _pump.SetExposedHandler([this] {
        _pacer.Invalidate();
        _renderer.Invalidate();
    });
    // Answers handed back (an HTTP exchange that ended) ask for a frame.
    runtime.wakeSignal()->SetNotifier([this] { RequestAnimationFrame(); });
}

void WebFrontEnd::FitScreen()
{
    int windowWidth = 0, windowHeight = 0, pixelWidth = 0, pixelHeight = 0;
    _window->WindowSize(windowWidth, windowHeight);
    _window->PixelSize(pixelWidth, pixelHeight);
    _pump.SetGeometry(windowWidth, windowHeight, pixelWidth, pixelHeight);
    _session.SetScreenSize(pixelWidth, pixelHeight);
    _session.runtime().screen().SetMetrics(_window->Metrics());
    _pacer.Invalidate();
}

void WebFrontEnd::SetSafeArea(double left, double top, double right, double bottom)
{
    // In output pixels, as --safe-area gives them.
    const double density = emscripten_get_device_pixel_ratio();
    std::vector<int> insets;
    for (const double inset : {left, top, right, bottom})
        insets.push_back(static_cast<int>(std::lround(std::max(0.0, inset) * density)));
    if (_safeArea == insets)
        return;
    _safeArea = insets;
    _session.SetSafeArea(std::move(insets));
    FitScreen();
    RequestAnimationFrame();
}

void WebFrontEnd::OnAnimationFrame()
{
    _animationFrameAsked = false;
    Tick();
}

void WebFrontEnd::OnTimer()
{
    _timer = 0;
    RequestAnimationFrame();
}

void WebFrontEnd::OnEvent()
{
    // SDL queues events of its own while it is read (PumpAll): they are handled in that read.
    if (!_pumping)
        RequestAnimationFrame();
}

void WebFrontEnd::Pump()
{
    _pumping = true;
    _pump.PumpAll();
    _pumping = false;
}

void WebFrontEnd::OnVisibility(bool visible)
{
    Engine::Application& application = _session.runtime().application();
    if (visible) {
        application.SetPause(false);
        return RequestAnimationFrame();
    }
    ToBackground();
}

void WebFrontEnd::ToBackground()
{
    // A hidden page gets no animation frames: the frame that writes the saves runs now.
    Pump();
    Engine::Application& application = _session.runtime().application();
    application.SetFocus(false);
    application.SetPause(true);
    _pacer.RunFrame(kPausedFrameRate);
    WebStorage::WriteBack();
}

bool WebFrontEnd::Command(const char* line)
{
    if (!_driver)
        return false;
    const bool done = _driver->Execute(line);
    _pacer.Invalidate();
    WebStorage::WriteBack();
    RequestAnimationFrame();
    return done;
}

std::string WebFrontEnd::Dump() const
{
    if (!_driver)
        return "null";
    return _driver->Dump().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void WebFrontEnd::Tick()
{
    Engine::Runtime& runtime = _session.runtime();
    // Events run outside a frame: after a sleep they first see the time caught up.
    _pacer.CatchUp();
    Pump();
    Engine::Application& application = runtime.application();
    if (application.quitRequested())
        return Quit();
    if (_pacer.NextFrameTime() <= runtime.clock().Now()) {
        const bool paused = application.isPaused();
        const int target = application.targetFrameRate();
        if (_pacer.RunFrame(paused ? kPausedFrameRate : target > 0 ? target : kDefaultFrameRate) && !paused) {
            _renderer.SetClearColor(PhoneScreen::Background()); // the theme may have changed
            _renderer.Render(runtime);
            _window->Present(_renderer.regions());
            _pacer.Drawn();
            if (!_drawn) {
                _drawn = true;
                glyphica_page_event("onGlyphicaFrame");
            }
        }
        if (!_interactive && ScreenManager::Instance() && ScreenManager::Instance()->activeScreen()) {
            _interactive = true;
            glyphica_page_event("onGlyphicaInteractive");
        }
        WebStorage::WriteBack();
    }
    Schedule();
}

void WebFrontEnd::Quit()
{
    // A page cannot close itself: the game ends, and the page offers to start it again.
    if (_ended)
        return;
    _ended = true;
    ToBackground();
    glyphica_page_ended();
}

void WebFrontEnd::Schedule()
{
    Engine::Runtime& runtime = _session.runtime();
    const double next = _pacer.NextFrameTime();
    if (next == Engine::kNeverDue)
        return; // only an event wakes the page
    const double wait = next - runtime.clock().Now();
    // Within a frame of the display: the next animation frame.
    if (wait <= 1.0 / kDefaultFrameRate)
        return RequestAnimationFrame();
    if (_timer != 0 && _timerDue <= next)
        return;
    if (_timer != 0)
        emscripten_clear_timeout(_timer);
    _timerDue = next;
    _timer = emscripten_set_timeout(Timer, wait * 1000.0, nullptr);
}

void WebFrontEnd::RequestAnimationFrame()
{
    if (_animationFrameAsked || _ended)
        return;
    _animationFrameAsked = true;
    emscripten_request_animation_frame(AnimationFrame, nullptr);
}
