// A confetti burst of 300 pieces on a phone-sized canvas: the engine's frame
// (the emitter's step among the rest) and the draw list built from it, as
// both renderers and the event system build it every frame; and the pieces'
// meshes the SDL renderer makes from that list.
#include "app/PhoneScreen.h"

#include "engine/Runtime.h"
#include "engine/SimulatedClock.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/sdl/ShapeMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UiSystems.h"

#include <benchmark/benchmark.h>

namespace {

// A canvas with a single emitter, kept near its full 300 pieces for as long as Frame is called.
struct Confetti {
    Confetti()
    {
        runtime.screen().SetSize(PhoneScreen::kWidth, PhoneScreen::kHeight);
        Engine::InstallUiSystems(runtime);
        Engine::SceneObject& canvas = runtime.CreateObject("Canvas");
        canvas.AddComponent<Engine::CanvasScaler>();
        canvas.AddComponent<Engine::Canvas>();
        Engine::SceneObject& object = canvas.CreateChild("Confetti");
        object.rectTransform().Place({0.5f, 0.6f}, {500, 0});
        system = &object.AddComponent<Engine::ParticleSystem>();
        // A fixed seed, so that runs throw the same pieces and their figures can be compared.
        system->SetRandomSeed(7);
        system->SetBursts({{0.0f, 300}});
        system->SetStartLifetime({3.0f, 4.5f});
        system->SetStartSpeed({900.0f, 2600.0f});
        system->SetSpread(150.0f);
        system->SetGravity(1500.0f);
        system->SetDrag(1.8f);
        system->SetStartSize({20.0f, 34.0f});
        system->SetStartAspect({0.45f, 0.7f});
        system->SetStartRotation({0.0f, 360.0f});
        system->SetAngularVelocity({-300.0f, 300.0f});
        system->SetFlutter({1.0f, 2.6f});
        system->SetStartColors({Engine::Color::FromBytes(0xFF, 0xBD, 0x15), Engine::Color::FromBytes(0xE4, 0x57, 0x2E),
                                Engine::Color::FromBytes(0x2E, 0xB8, 0xA6)});
        // Pieces keep their colour for 80% of their life, then fade out: one that lives 4 s starts
        // to fade at 3.2 s.
        system->SetColorOverLifetime(Engine::Gradient{{0.8f, Engine::Color::White()},
                                                      {1.0f, Engine::Color::White().WithAlpha(0.0f)}});
        // No pieces exist yet, so this first call starts the first burst.
        Frame();
    }
    // Mid-burst all the time: a fresh burst whenever the last one has thinned out.
    void Frame()
    {
        // Ten pieces may expire before a new burst. None lives less than 3 s, so the extra tick
        // below comes at most about once in 180 frames.
        if (system->particleCount() < 290) {
            system->Stop();
            // Removes the old burst's remaining pieces, which would otherwise add to the new 300.
            system->Clear();
            system->Play();
            runtime.simulatedClock()->Advance(1.0 / 60.0);
            runtime.Tick();
        }
        runtime.simulatedClock()->Advance(1.0 / 60.0);
        runtime.Tick();
    }

    Engine::Runtime runtime;
    Engine::ParticleSystem* system = nullptr;
    Engine::DrawList list;
};

void BM_ConfettiFrameAndDrawList(benchmark::State& state)
{
    Confetti confetti;
    for (auto _ : state) {
        confetti.Frame();
        confetti.list.Build(confetti.runtime);
        benchmark::DoNotOptimize(confetti.list.entries().data());
    }
    state.counters["pieces"] = confetti.system->particleCount();
}
BENCHMARK(BM_ConfettiFrameAndDrawList)->Unit(benchmark::kMicrosecond);

void BM_ConfettiMeshes(benchmark::State& state)
{
    Confetti confetti;
    confetti.list.Build(confetti.runtime);
    // The emitter is the canvas's only child, so the last entry drawn is taken as its own.
    const Engine::DrawEntry& entry = confetti.list.entries().back();
    // Flips the vertical axis after the move to world space: y becomes kHeight - y, so world
    // height 0 lands on the target's bottom edge.
    const Engine::Matrix2D toTarget = Engine::Matrix2D{1, 0, 0, -1, 0, PhoneScreen::kHeight} *
                                      confetti.system->SimulationToWorld(entry.matrix);
    Engine::ShapeMesh mesh;
    for (auto _ : state) {
        // Without this the vertices would pile up from one iteration to the next. The simulation
        // does not advance here, so each pass meshes the same pieces.
        mesh.Clear();
        confetti.system->ForEachPiece(entry.color, [&](const Engine::ParticleSystem::Piece& piece) {
            mesh.AddRoundedRect(piece.rect, piece.radius, toTarget * piece.matrix, piece.color);
        });
        benchmark::DoNotOptimize(mesh.vertices().data());
    }
    state.counters["vertices"] = static_cast<double>(mesh.vertices().size());
}
BENCHMARK(BM_ConfettiMeshes)->Unit(benchmark::kMicrosecond);

} // namespace
