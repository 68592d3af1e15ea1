#include "engine/ComponentOf.h"
#include "engine/FramePacer.h"
#include "engine/Runtime.h"
#include "engine/SimulatedClock.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/rx/FrameStreams.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystems.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <thread>

using namespace Engine;

namespace {

constexpr int kRate = 60;

// The window's loop on a simulated clock: it sleeps until the pacer's next
// frame time (or to the end when none is due), runs the frame and draws it
// when told to. Events are put in between runs by the test.
struct Window {
    Runtime runtime;
    FramePacer pacer{runtime};
    SceneObject* canvas = nullptr;
    Image* image = nullptr;
    Label* label = nullptr;
    std::vector<double> frames; // clock readings of the frames run
    std::vector<double> drawn;  // and of those drawn
    Subscription kept;

    Window()
    {
        InstallUiSystems(runtime);
        runtime.screen().SetSize(1220, 2168);
        canvas = &runtime.CreateObject("Canvas");
        canvas->AddComponent<CanvasScaler>();
        canvas->AddComponent<Canvas>();
        SceneObject& box = canvas->CreateChild("Box");
        box.rectTransform().Place({0.5f, 0.5f}, {200, 200});
        image = &box.AddComponent<Image>();
        SceneObject& text = canvas->CreateChild("Text");
        text.rectTransform().Place({0.5f, 0.8f}, {600, 100});
        label = &text.AddComponent<Label>();
        label->SetText("Hello");
        Run(1.0); // the first frames, then rest
        Forget();
    }

    double Now() const { return runtime.clock().Now(); }

    // Something from outside a frame, as the window's events are: time is caught up first.
    void Event(const std::function<void()>& happen)
    {
        pacer.CatchUp();
        happen();
    }

    // Lets `seconds` of the clock pass as the window would.
    void Run(double seconds)
    {
        const double end = Now() + seconds;
        for (;;) {
            const double next = std::max(pacer.NextFrameTime(), Now());
            if (next > end + 1e-9)
                break;
            runtime.simulatedClock()->Advance(next - Now());
            frames.push_back(Now());
            if (pacer.RunFrame(kRate)) {
                pacer.Drawn();
                drawn.push_back(Now());
            }
        }
        runtime.simulatedClock()->Advance(end - Now());
    }
    void Forget()
    {
        frames.clear();
        drawn.clear();
    }
};

// A component with a per-frame hook that says nothing about sleeping.
class Forgetful : public ComponentOf<Forgetful> {
public:
    void Update() override { ++updates; }
    int updates = 0;
};

// Ticks a counter label once a second, sleeping in between (a countdown).
class Countdown : public ComponentOf<Countdown> {
public:
    void Update() override
    {
        const double now = Runtime::Current().time().realtimeSinceStartup;
        const int second = static_cast<int>(std::floor(now + 1e-6));
        GetComponent<Label>()->SetText(std::to_string(second));
        SleepFor(second + 1 - now);
    }
};

// Looks for a change in its fixed steps only, and finds none (a resize watcher).
class FixedWatcher : public ComponentOf<FixedWatcher> {
public:
    void FixedUpdate() override
    {
        ++steps;
        Sleep();
    }
    int steps = 0;
};

} // namespace

TEST(FramesOnDemand, NothingRunsOrIsDrawnWhileNothingChanges)
{
    Window window;
    window.Run(10.0);
    EXPECT_TRUE(window.frames.empty());
    EXPECT_TRUE(window.drawn.empty());
    EXPECT_TRUE(std::isinf(window.pacer.NextFrameTime()));
    const FramePacer::Counts counts = window.pacer.counts();
    EXPECT_LE(counts.drawn, 10); // the first frames only
    EXPECT_GE(counts.skipped, 10 * kRate);
}

TEST(FramesOnDemand, EachKindOfChangeIsDrawn)
{
    struct Case {
        const char* what;
        std::function<void(Window&)> change;
    };
    const Case cases[] = {
        {"a colour", [](Window& w) { w.image->SetColor(Color{1, 0, 0, 1}); }},
        {"a text", [](Window& w) { w.label->SetText("World"); }},
        {"a layout", [](Window& w) { w.image->rectTransform().SetSizeDelta({300, 300}); }},
        {"an element switched off", [](Window& w) { w.image->gameObject().SetActive(false); }},
        {"a new element", [](Window& w) { w.canvas->CreateChild("New").AddComponent<Image>(); }},
        {"an element destroyed", [](Window& w) { w.runtime.Destroy(w.image->gameObject()); }},
        {"a resized screen", [](Window& w) { w.runtime.screen().SetSize(610, 1084); }},
        {"the window exposed", [](Window& w) { w.pacer.Invalidate(); }},
        {"a scene change", [](Window& w) {
             w.runtime.scenes().RegisterScene(1, "Next", [](Runtime& r) {
                 r.CreateObject("Next").AddComponent<Canvas>();
             });
             w.runtime.scenes().LoadScene(1);
         }},
        {"a pointer sample that presses a button",
         [](Window& w) {
             // An input's frame is drawn when what it did shows: here a press tint.
             w.runtime.input().QueuePointer({PointerEvent::Type::Down, {610, 1084}});
             w.image->SetTint(Color{0.8f, 0.8f, 0.8f, 1});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window window;
        window.Event([&] { c.change(window); });
        window.Run(2.0);
        EXPECT_EQ(window.drawn.size(), 1u);
        // One more frame follows a change, for hooks that slept through it; then nothing.
        EXPECT_LE(window.frames.size(), 2u);
        ASSERT_FALSE(window.drawn.empty());
        EXPECT_LT(window.drawn.front(), 1.0 + 1.0 / kRate + 1e-9);
    }
}

TEST(FramesOnDemand, InputThatChangesNothingRunsAFrameButDrawsNone)
{
    Window window;
    window.Event([&] { window.runtime.input().QueuePointer({PointerEvent::Type::Move, {10, 10}}); });
    window.Run(1.0);
    EXPECT_EQ(window.frames.size(), 1u);
    EXPECT_TRUE(window.drawn.empty());
}

TEST(FramesOnDemand, MovingThingsAreDrawnAtTheFrameRateUntilTheyStop)
{
    struct Case {
        const char* what;
        std::function<void(Window&)> start;
        double seconds; // how long it moves
    };
    const Case cases[] = {
        {"a tween", [](Window& w) { Tweens::Scale(w.image->rectTransform(), 2.0f, 1.0f); }, 1.0},
        {"a colour tween", [](Window& w) { Tweens::Fade(*w.image, 0.0f, 0.5f); }, 0.5},
        {"particles",
         [](Window& w) {
             auto& particles = w.canvas->CreateChild("Confetti").AddComponent<ParticleSystem>();
             particles.SetStartLifetime({0.5f, 0.5f});
             particles.Emit(20);
         },
         0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window window;
        window.Event([&] { c.start(window); });
        window.Run(c.seconds + 2.0);
        // Every frame of the animation is run and drawn, on the frame-rate grid, then the window rests.
        const auto expected = static_cast<double>(std::lround(c.seconds * kRate));
        EXPECT_NEAR(static_cast<double>(window.drawn.size()), expected, 3.0);
        for (std::size_t i = 1; i < window.frames.size(); ++i)
            EXPECT_NEAR(window.frames[i] - window.frames[i - 1], 1.0 / kRate, 1e-6);
        ASSERT_FALSE(window.frames.empty());
        EXPECT_LT(window.frames.back(), 1.0 + c.seconds + 0.1);
    }
}

TEST(FramesOnDemand, TimersAndDelaysWakeTheWindowWhenDueAndNotBefore)
{
    struct Case {
        const char* what;
        std::function<void(Window&, double& firedAt)> start;
        double due; // seconds after the start
    };
    const Case cases[] = {
        {"a delayed call",
         [](Window& w, double& firedAt) {
             Tweens::DelayedCall(3.0f, [&w, &firedAt] {
                 firedAt = w.runtime.time().time;
                 w.image->SetColor(Color{0, 0, 1, 1});
             });
         },
         3.0},
        {"a timer",
         [](Window& w, double& firedAt) {
             w.kept = Rx::FrameStreams::Timer(2.0f).Subscribe([&w, &firedAt](const Rx::Unit&) {
                 firedAt = w.runtime.time().time;
                 w.label->SetText("Time");
             });
         },
         2.0},
        {"a tween's delay",
         [](Window& w, double& firedAt) {
             Tweens::Scale(w.image->rectTransform(), 2.0f, 0.5f).SetDelay(4.0f).OnStart([&w, &firedAt] {
                 firedAt = w.runtime.time().time;
             });
         },
         4.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window window;
        double firedAt = -1;
        window.Event([&] { c.start(window, firedAt); });
        const double startTime = window.runtime.time().time;
        const double started = window.Now();
        window.Run(c.due + 3.0);
        // No frame until it is due (the game's time stands a frame behind the clock between frames).
        ASSERT_FALSE(window.frames.empty());
        EXPECT_NEAR(window.frames.front(), started + c.due - 1.0 / kRate, 1e-6);
        // Game time went on through the sleep: it fired at its time.
        EXPECT_NEAR(firedAt - startTime, c.due, 1e-4);
        EXPECT_FALSE(window.drawn.empty());
    }
}

TEST(FramesOnDemand, AFrameAfterASleepStepsOneFrameNotTheSleep)
{
    Window window;
    window.Run(5.0);
    ASSERT_LT(window.runtime.time().time, 1.0); // the last frame ran before the sleep
    Tween tween;
    window.Event([&] { tween = Tweens::AnchorPosX(window.image->rectTransform(), 600.0f, 1.0f).SetEase(Ease::Linear); });
    // Caught up before the event, so what it does sees the time it is (the game's clock runs with the window's).
    EXPECT_NEAR(window.runtime.time().time, window.Now() - 1.0 / kRate, 1e-4);
    window.Run(0.0);
    EXPECT_NEAR(window.runtime.time().deltaTime, 1.0 / kRate, 1e-4);
    EXPECT_NEAR(window.runtime.time().time, window.Now(), 1e-4);
    // A tween started then moves a frame's share, not five seconds' worth.
    EXPECT_NEAR(window.image->rectTransform().anchoredPosition().x, 600.0f / kRate, 1.0f);
    EXPECT_TRUE(tween.IsActive());
}

TEST(FramesOnDemand, HooksRunEveryFrameUnlessTheySleep)
{
    Window window;
    Forgetful* forgetful = nullptr;
    window.Event([&] { forgetful = &window.canvas->AddComponent<Forgetful>(); });
    window.Run(1.0);
    // Nothing said it may sleep: frames keep coming, and only its arrival is drawn.
    EXPECT_NEAR(static_cast<double>(forgetful->updates), kRate, 2.0);
    EXPECT_EQ(window.drawn.size(), 1u);

    Window counting;
    SceneObject& text = counting.canvas->CreateChild("Count");
    counting.Event([&] {
        text.AddComponent<Label>();
        text.AddComponent<Countdown>();
    });
    counting.Run(5.0);
    // Woken once a second, each time with a new text to draw.
    EXPECT_LE(counting.frames.size(), 2u * 6u);
    EXPECT_EQ(counting.drawn.size(), 6u);
    EXPECT_EQ(text.GetComponent<Label>()->text(), "6");

    // Frames without a fixed step do not call it, so they do not wake it either.
    Window fixed;
    fixed.runtime.time().fixedDeltaTime = 0.5f;
    FixedWatcher* watcher = nullptr;
    fixed.Event([&] { watcher = &fixed.canvas->AddComponent<FixedWatcher>(); });
    fixed.Run(2.0);
    ASSERT_GE(watcher->steps, 1);
    const int steps = watcher->steps;
    fixed.Forget();
    fixed.Run(0.2); // to the middle of a fixed step
    fixed.Event([&] { fixed.runtime.RequestFrame(); });
    fixed.Run(2.0);
    EXPECT_EQ(fixed.frames.size(), 1u);
    EXPECT_EQ(watcher->steps, steps);
}

TEST(FramesOnDemand, AWakeFromAnotherThreadRunsTheNextFrame)
{
    Window window;
    int notified = 0;
    window.runtime.wakeSignal()->SetNotifier([&notified] { ++notified; });
    std::thread worker([wake = window.runtime.wakeSignal()] { wake->Wake(); });
    worker.join();
    EXPECT_EQ(notified, 1);
    EXPECT_LE(window.pacer.NextFrameTime(), window.Now());
    window.Run(1.0);
    EXPECT_EQ(window.frames.size(), 1u);
    EXPECT_TRUE(std::isinf(window.pacer.NextFrameTime()));
}
