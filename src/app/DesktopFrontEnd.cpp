#include "app/DesktopFrontEnd.h"

#include "app/AppSession.h"
#include "app/ExitStatus.h"
#include "app/FrameStats.h"
#include "app/PhoneScreen.h"
#include "app/QuietStandardError.h"
#include "app/QuitSignals.h"
#include "app/RendererChoice.h"

#include "engine/FramePacer.h"
#include "engine/FreedMemory.h"
#include "engine/Logger.h"
#include "engine/RealClock.h"
#include "engine/audio/AudioSystem.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/sdl/SdlEventPump.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/TtfFontCache.h"

#include <SDL.h>

#include <iostream>
#include <thread>

namespace {

constexpr int kDefaultFrameRate = 60;
constexpr int kPausedFrameRate = 10; // minimised: what runs, runs slowly; nothing is drawn

} // namespace

int DesktopFrontEnd::Run(const LaunchOptions& options, const std::optional<std::filesystem::path>& dataDir, const SceneBuilder& buildScene)
{
    Engine::FreedMemory::ShareOneHeap();
    // The quit signals are ours (QuitSignals), so they end the run the same way in both front ends.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const RendererChoice choice = RendererChoice::For(options.renderer);
    std::string error;
    const LaunchOptions::Size size = options.ScreenSize();
    auto window = Engine::SdlWindow::Open("Glyphica", size.width, size.height, choice.renderer, error);
    if (!window) {
        std::cerr << "glyphica: no display to open a window on (" << error
                  << "); play without one with: glyphica --headless --script FILE\n";
        return ExitStatus::kCannotStart;
    }
    Engine::Logger::Info(choice.Report(*window));

    AppSession session(options, dataDir, std::make_unique<Engine::RealClock>());
    Engine::Runtime& runtime = session.runtime();
    std::unique_ptr<Engine::IAudioBackend> audio;
    {
        // The sound libraries write notes of their own as the device is looked for (ALSA eight lines without a sound card).
        QuietStandardError quiet(options.libraryLogs);
        audio = Engine::SdlAudioBackend::OpenOrNull(runtime.wakeSignal());
    }
    Engine::AudioSystem::Install(runtime, std::move(audio));

    Engine::SdlEventPump pump(runtime);
    Engine::FramePacer pacer(runtime);
    auto fitScreen = [&] {
        int windowWidth = 0, windowHeight = 0, pixelWidth = 0, pixelHeight = 0;
        window->WindowSize(windowWidth, windowHeight);
        window->PixelSize(pixelWidth, pixelHeight);
        pump.SetGeometry(windowWidth, windowHeight, pixelWidth, pixelHeight);
        session.SetScreenSize(pixelWidth, pixelHeight);
        runtime.screen().SetMetrics(window->Metrics());
    };
    fitScreen();
    pump.SetResizeHandler([&](int, int) { fitScreen(); });

    // Hand-backs from other threads and quit signals end the wait for the next event.
    runtime.wakeSignal()->SetNotifier(pump.Waker());
    std::thread signalWatch([wake = runtime.wakeSignal()] {
        if (QuitSignals::Wait())
            wake->Wake();
    });
    struct EndWatch {
        std::thread& thread;
        ~EndWatch()
        {
            QuitSignals::Release();
            thread.join();
        }
    } endWatch{signalWatch};

    Engine::SdlRenderer renderer(window->renderer(), std::make_shared<Engine::TtfFontCache>());
    renderer.SetClearColor(PhoneScreen::Background());
    pump.SetExposedHandler([&] {
        pacer.Invalidate();
        renderer.Invalidate();
    });
    if (const int status = buildScene(session); status != ExitStatus::kNormal) {
        runtime.application().Quit();
        return status;
    }

    // A frame only when something is due, drawn only when the picture changed;
    // between frames the loop sleeps in the event wait (docs/engine.md).
    const double started = runtime.clock().Now();
    for (;;) {
        // Events run outside a frame: after a sleep they first see the time caught up.
        pacer.CatchUp();
        pump.PumpAll();
        if (QuitSignals::Received())
            runtime.application().Quit();
        if (runtime.application().quitRequested())
            break;
        const double wait = pacer.NextFrameTime() - runtime.clock().Now();
        if (wait > 0.0) {
            pump.Wait(wait);
            continue;
        }
        const bool paused = runtime.application().isPaused();
        const int target = runtime.application().targetFrameRate();
        if (pacer.RunFrame(paused ? kPausedFrameRate : target > 0 ? target : kDefaultFrameRate) && !paused) {
            renderer.SetClearColor(PhoneScreen::Background()); // the theme may have changed
            renderer.Render(runtime);
            window->Present(renderer.regions());
            pacer.Drawn();
        }
    }
    if (options.stats)
        std::cerr << FrameStats::Line(pacer.counts(), runtime.clock().Now() - started) << '\n';
    return session.cannotStart() ? ExitStatus::kCannotStart : ExitStatus::kNormal;
}
