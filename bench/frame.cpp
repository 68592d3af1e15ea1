/*
 * Builds one synthetic screen of 2,000 cells and times three costs over it: a whole frame with its
 * draw list, the tween manager's update alone, and one pointer move. Each benchmark constructs its
 * own Scene, so they share no scene state. The clock is simulated: Scene::Frame advances it by a
 * sixtieth of a second and ticks the runtime, so animation progress follows the iteration count,
 * not real time. Each benchmark runs at least one frame before its timed loop, which keeps the
 * first layout out of the figures.
 */
#include "engine/Runtime.h"
#include "engine/SimulatedClock.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace {

constexpr int kRows = 50;
constexpr int kPerRow = 40; // 2,000 images and labels, in rows that each have a fade group
constexpr int kTweens = 500;
constexpr double kFrame = 1.0 / 60.0;

// A board-like screen: rows of cells, each cell an image or a label, and a
// mix of the animations the game runs (pulses, moves, fades, shakes, sequences).
struct Scene {
    Runtime runtime;
    // Pointers to objects made in the runtime, stored row by row: column i of row r is at r * 40 +
    // i.
    std::vector<SceneObject*> cells;
    // Only the even columns have an image, so image n belongs to cell 2n.
    std::vector<Image*> images;

    Scene()
    {
        runtime.AddSystem(std::make_unique<EventSystem>(runtime));
        SceneObject& canvas = runtime.CreateObject("Canvas");
        canvas.AddComponent<CanvasScaler>();
        canvas.AddComponent<Canvas>();
        for (int row = 0; row < kRows; ++row) {
            SceneObject& line = canvas.CreateChild("Row " + std::to_string(row));
            line.rectTransform().Place({0.5f, 1.0f}, {1200, 40}, {0, -40.0f * static_cast<float>(row)});
            line.AddComponent<FadeGroup>();
            for (int i = 0; i < kPerRow; ++i) {
                SceneObject& cell = line.CreateChild("Cell " + std::to_string(i));
                cell.rectTransform().Place({0, 0.5f}, {28, 28}, {30.0f * static_cast<float>(i), 0});
                if (i % 2 == 0) {
                    images.push_back(&cell.AddComponent<Image>());
                } else {
                    Label& label = cell.AddComponent<Label>();
                    label.SetText(std::string(1, static_cast<char>('A' + i % 26)));
                }
                cells.push_back(&cell);
            }
        }
    }

    void StartTweens()
    {
        for (int t = 0; t < kTweens; ++t) {
            // Spreads the targets evenly: with 2,000 cells and 500 tweens, tween t takes cell 4t,
            // so tween 7 takes cell 28.
            RectTransform& at = cells[static_cast<std::size_t>(t) * cells.size() / kTweens]->rectTransform();
            switch (t % 5) {
            case 0:
                Tweens::Scale(at, 1.5f, 0.3f).SetLoops(-1, LoopType::Yoyo);
                break;
            case 1:
                Tweens::AnchorPosY(at, 10.0f, 0.5f).SetRelative().SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutQuad);
                break;
            case 2:
                // Indexes the images, not the cells: tween 2 fades image 2, which is cell 4, while
                // `at` is cell 8.
                Tweens::Fade(*images[static_cast<std::size_t>(t) % images.size()], 0.2f, 0.7f).SetLoops(-1, LoopType::Yoyo);
                break;
            case 3:
                Tweens::PunchRotation(at, 10.0f, 0.8f, 10, 1.0f).SetLoops(-1);
                break;
            case 4: {
                // One round lasts 0.6 s: a wait of 0.2, growth over 0.1 and a return over 0.3.
                Sequence pulse = Tweens::CreateSequence();
                pulse.AppendInterval(0.2f).Append(Tweens::Scale(at, 1.2f, 0.1f)).Append(Tweens::Scale(at, 1.0f, 0.3f));
                pulse.SetLoops(-1);
                break;
            }
            }
        }
    }

    void Frame()
    {
        // The clock moves first, so the tick sees the new time.
        runtime.simulatedClock()->Advance(kFrame);
        runtime.Tick();
    }
};

} // namespace

// One frame: the runtime's tick (input routing, components, tweens, layout)
// plus the draw list a renderer builds from the scene.
static void BM_Frame(benchmark::State& state)
{
    Scene scene;
    if (state.range(0))
        scene.StartTweens();
    DrawList drawList;
    // Ten frames, about 0.17 s, let the tweens start and the layout settle before timing.
    for (int i = 0; i < 10; ++i)
        scene.Frame();
    for (auto _ : state) {
        scene.Frame();
        drawList.Build(scene.runtime);
        benchmark::DoNotOptimize(drawList.entries().data());
    }
    state.counters["tweens"] = TweenManager::Of(scene.runtime).activeCount();
    state.counters["drawn"] = static_cast<double>(drawList.entries().size());
}
BENCHMARK(BM_Frame)->Arg(0)->Arg(1)->ArgName("tweens")->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly();

// The tween manager's share of a frame: 500 running tweens.
static void BM_TweenUpdate(benchmark::State& state)
{
    Scene scene;
    scene.StartTweens();
    scene.Frame();
    TweenManager& tweens = TweenManager::Of(scene.runtime);
    for (auto _ : state)
        tweens.Update();
    // The loop neither ticks the runtime nor advances the clock, so only Update is timed.
    state.counters["tweens"] = tweens.activeCount();
}
BENCHMARK(BM_TweenUpdate)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly();

// One pointer sample routed by the event system over the same screen: a finger
// sliding across the cells, nothing else changing between samples.
static void BM_PointerSample(benchmark::State& state)
{
    Scene scene;
    scene.Frame();
    EventSystem& events = *scene.runtime.GetSystem<EventSystem>();
    // Read after a frame, since the bounds depend on the layout.
    const Rect bounds = scene.cells.front()->rectTransform().WorldBounds();
    int step = 0;
    for (auto _ : state) {
        // Moves by the 30-unit column spacing and wraps after the last column: step 39 is column
        // 39, step 40 is column 0 again.
        const float x = bounds.center().x + static_cast<float>(step++ % kPerRow) * 30.0f;
        events.Process({PointerEvent::Type::Move, {x, bounds.center().y}});
        benchmark::DoNotOptimize(events.hovered());
    }
    // Shows 1 if the last sample landed on something, so a run that hit nothing can be told apart.
    state.counters["hit"] = events.hovered() != nullptr;
}
BENCHMARK(BM_PointerSample)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly();
