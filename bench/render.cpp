// A frame of the engine showcase drawn by the SDL renderer in software, on
// a phone-sized surface: a 1220-unit-wide canvas scaled to 540x1170 pixels.
#include "app/EngineShowcase.h"
#include "app/PhoneScreen.h"

#include "engine/Runtime.h"
#include "engine/SimulatedClock.h"
#include "engine/sdl/SdlOffscreenTarget.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/TtfFontCache.h"
#include "engine/sdl/TtfFontMetrics.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystems.h"
#include "game/wiring/GameComponents.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>

namespace {

struct Showcase {
    Showcase()
    {
        runtime.screen().SetSize(PhoneScreen::kWidth, PhoneScreen::kHeight);
        runtime.SetFontMetrics(std::make_shared<Engine::TtfFontMetrics>(fonts));
        Engine::InstallUiSystems(runtime);
        Engine::TemplateLibrary& templates = Engine::TemplateLibrary::Of(runtime);
        GameComponents::Register(templates);
        EngineShowcase::Register(templates.registry());
        EngineShowcase::Build(runtime);
        renderer.SetClearColor(PhoneScreen::Background());
        for (int i = 0; i < 30; ++i) // past the first frames' layout and text rendering
            Frame();
    }
    void Tick()
    {
        runtime.simulatedClock()->Advance(1.0 / 60.0);
        runtime.Tick();
    }
    // A whole frame, as after the window was exposed: what a frame costs when everything changed.
    void Draw()
    {
        renderer.Invalidate();
        renderer.Render(runtime);
        SDL_RenderFlush(target->renderer());
    }
    void Frame()
    {
        Tick();
        Draw();
    }

    Engine::Runtime runtime;
    // Shared by the font metrics and the renderer, so text is measured and drawn from one cache.
    std::shared_ptr<Engine::TtfFontCache> fonts = std::make_shared<Engine::TtfFontCache>();
    std::unique_ptr<Engine::SdlOffscreenTarget> target =
        Engine::SdlOffscreenTarget::Create(PhoneScreen::kWidth, PhoneScreen::kHeight);
    // Initialised from target and fonts, so it must stay declared after both; it is also destroyed
    // before them.
    Engine::SdlRenderer renderer{target->renderer(), fonts};
};

// Everything a frame costs: the engine's update (tweens, layout, input) and the drawing.
void BM_ShowcaseFrame(benchmark::State& state)
{
    Showcase showcase;
    for (auto _ : state)
        showcase.Frame();
    // Read after the loop, so gathering the counters is not timed.
    state.counters["draw_calls"] = static_cast<double>(showcase.renderer.drawCalls());
    state.counters["entries"] = static_cast<double>(showcase.renderer.drawList().entries().size());
}
BENCHMARK(BM_ShowcaseFrame)->Unit(benchmark::kMillisecond);

// The parts, to see what dominates.
void BM_ShowcaseUpdateOnly(benchmark::State& state)
{
    Showcase showcase;
    for (auto _ : state)
        showcase.Tick();
}
BENCHMARK(BM_ShowcaseUpdateOnly)->Unit(benchmark::kMicrosecond);

void BM_ShowcaseDrawOnly(benchmark::State& state)
{
    Showcase showcase;
    // No tick runs here, so the clock stands still between draws.
    for (auto _ : state)
        showcase.Draw();
}
BENCHMARK(BM_ShowcaseDrawOnly)->Unit(benchmark::kMillisecond);

// A frame in which one small element changed its colour: only its region is drawn.
void BM_ShowcaseSmallChange(benchmark::State& state)
{
    Showcase showcase;
    // The smallest image of the screen.
    Engine::Image* changing = nullptr;
    float smallest = INFINITY;
    for (const Engine::DrawEntry& entry : showcase.renderer.drawList().entries())
        if (entry.image && entry.rect.width * entry.rect.height > 0.0f && entry.rect.width * entry.rect.height < smallest) {
            smallest = entry.rect.width * entry.rect.height;
            changing = entry.object->GetComponent<Engine::Image>();
        }
    const Engine::Color colors[2] = {Engine::Color::FromBytes(0xE0, 0x20, 0x20), Engine::Color::FromBytes(0x30, 0x60, 0xC0)};
    int frame = 0;
    for (auto _ : state) {
        changing->SetColor(colors[++frame % 2]);
        showcase.runtime.Tick();
        showcase.renderer.Render(showcase.runtime);
        SDL_RenderFlush(showcase.target->renderer());
    }
    long pixels = 0;
    for (const SDL_Rect& region : showcase.renderer.regions())
        pixels += static_cast<long>(region.w) * region.h;
    state.counters["pixels"] = static_cast<double>(pixels);
}
BENCHMARK(BM_ShowcaseSmallChange)->Unit(benchmark::kMicrosecond);

void BM_ShowcaseDrawListOnly(benchmark::State& state)
{
    Showcase showcase;
    // Kept outside the loop, so every iteration rebuilds the same list object.
    Engine::DrawList list;
    for (auto _ : state) {
        list.Build(showcase.runtime);
        benchmark::DoNotOptimize(list.entries().data());
    }
}
BENCHMARK(BM_ShowcaseDrawListOnly)->Unit(benchmark::kMicrosecond);

// Filling the surface alone: the floor any frame pays.
void BM_ClearOnly(benchmark::State& state)
{
    Showcase showcase;
    SDL_Renderer* renderer = showcase.target->renderer();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0xF6, 0xF0, 0xE4, 255);
        SDL_RenderClear(renderer);
        // Makes SDL carry out the queued clear within the iteration.
        SDL_RenderFlush(renderer);
    }
}
BENCHMARK(BM_ClearOnly)->Unit(benchmark::kMillisecond);

} // namespace
