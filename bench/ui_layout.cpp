#include "engine/Runtime.h"
#include "engine/SimulatedClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiSystems.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

constexpr int kRows = 50;
constexpr int kPerRow = 40;

// A board laid out by groups: a fitted column of 50 rows, each a row group
// of 40 cells holding a label. Every frame 500 cells change scale, as
// running tweens do, which the layout groups do not read.
struct Board {
    Runtime runtime;
    std::vector<RectTransform*> cells;
    std::vector<Label*> labels;

    Board()
    {
        InstallUiSystems(runtime);
        SceneObject& canvas = runtime.CreateObject("Canvas");
        canvas.AddComponent<CanvasScaler>();
        canvas.AddComponent<Canvas>();
        SceneObject& column = canvas.CreateChild("Content");
        column.rectTransform().SetAnchors({0, 1}, {1, 1});
        column.rectTransform().SetPivot({0.5f, 1});
        column.AddComponent<VerticalLayoutGroup>().SetSpacing(2);
        column.AddComponent<ContentSizeFitter>().SetFit(ContentSizeFitter::FitMode::Unconstrained,
                                                        ContentSizeFitter::FitMode::PreferredSize);
        for (int r = 0; r < kRows; ++r) {
            SceneObject& row = column.CreateChild("Row " + std::to_string(r));
            auto& group = row.AddComponent<HorizontalLayoutGroup>();
            group.SetChildControlSize(false, false);
            group.SetChildForceExpand(false, false);
            group.SetSpacing(1);
            for (int c = 0; c < kPerRow; ++c) {
                SceneObject& cell = row.CreateChild("Cell");
                cell.rectTransform().SetSizeDelta({29, 29});
                cell.AddComponent<Image>();
                SceneObject& text = cell.CreateChild("Letter");
                text.rectTransform().Stretch();
                labels.push_back(&text.AddComponent<Label>());
                labels.back()->SetText(std::string(1, static_cast<char>('A' + c % 26)));
                cells.push_back(&cell.rectTransform());
            }
        }
        Frame();
    }

    void Frame()
    {
        runtime.simulatedClock()->Advance(1.0 / 60.0);
        runtime.Tick();
    }

    void Animate(int frame)
    {
        const float scale = 1.0f + 0.01f * static_cast<float>(frame % 10);
        for (std::size_t i = 0; i < cells.size(); i += cells.size() / 500)
            cells[i]->SetLocalScale({scale, scale, 1});
    }
};

} // namespace

// A frame of tween-like changes that no layout group reads.
static void BM_LayoutFrameUnchanged(benchmark::State& state)
{
    Board board;
    int frame = 0;
    for (auto _ : state) {
        board.Animate(++frame);
        board.Frame();
    }
}
BENCHMARK(BM_LayoutFrameUnchanged)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

// A frame in which one label's text changes: every group is looked at again.
static void BM_LayoutFrameTextChanged(benchmark::State& state)
{
    Board board;
    int frame = 0;
    for (auto _ : state) {
        board.labels[0]->SetText(std::to_string(++frame % 10));
        board.Frame();
    }
}
BENCHMARK(BM_LayoutFrameTextChanged)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

// Laying the whole board out at once, as after building it.
static void BM_ForceRebuild(benchmark::State& state)
{
    Board board;
    RectTransform& content = board.runtime.Find("Canvas/Content")->rectTransform();
    for (auto _ : state)
        LayoutRebuilder::ForceRebuild(content);
}
BENCHMARK(BM_ForceRebuild)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();
