#include "app/DesktopFrontEnd.h"

#include "app/AppSession.h"
#include "app/PhoneScreen.h"
#include "app/QuitSignals.h"
#include "app/RendererChoice.h"

#include "engine/Logger.h"
#include "engine/RealClock.h"
#include "engine/audio/AudioSystem.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/sdl/SdlEventPump.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"

#include <SDL.h>

#include <iostream>

namespace {

constexpr int kDefaultFrameRate = 60;
constexpr int kPausedFrameRate = 10; // minimised: keep the clock going, spend nothing on drawing

} // namespace

int DesktopFrontEnd::Run(const LaunchOptions& options, const SceneBuilder& buildScene)
{
    // The quit signals are ours (QuitSignals), so they end the run the same way in both front ends.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const RendererChoice choice = RendererChoice::For(options.renderer);
    std::string error;
    auto window =
        Engine::SdlWindow::Open("Glyphica", PhoneScreen::kWidth, PhoneScreen::kHeight, choice.renderer, error);
    if (!window) {
        std::cerr << "glyphica: no display to open a window on (" << error
                  << "); play without one with: glyphica --headless --script FILE\n";
        return 3;
    }
    Engine::Logger::Info(choice.Report(*window));

    AppSession session(options, std::make_unique<Engine::RealClock>());
    Engine::Runtime& runtime = session.runtime();
    Engine::AudioSystem::Install(runtime, Engine::SdlAudioBackend::OpenOrNull());

    Engine::SdlEventPump pump(runtime);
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

    Engine::SdlRenderer renderer(window->renderer(), session.fonts());
    renderer.SetClearColor(PhoneScreen::kBackground);
    if (!buildScene(session)) {
        runtime.application().Quit();
        return 2;
    }

    Uint64 nextFrame = SDL_GetPerformanceCounter();
    const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
    while (!runtime.application().quitRequested()) {
        pump.PumpAll();
        if (QuitSignals::Received())
            runtime.application().Quit();
        if (runtime.application().quitRequested())
            break;
        runtime.Tick();
        const bool paused = runtime.application().isPaused();
        if (!paused) {
            renderer.Render(runtime);
            window->Present();
        }
        const int target = paused ? kPausedFrameRate
                           : runtime.application().targetFrameRate() > 0 ? runtime.application().targetFrameRate()
                                                                          : kDefaultFrameRate;
        nextFrame += ticksPerSecond / static_cast<Uint64>(target);
        const Uint64 now = SDL_GetPerformanceCounter();
        if (nextFrame > now)
            SDL_Delay(static_cast<Uint32>((nextFrame - now) * 1000 / ticksPerSecond));
        else
            nextFrame = now; // late: do not try to catch up with a burst of frames
    }
    return 0;
}
