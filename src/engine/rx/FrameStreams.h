#pragma once

#include "engine/RuntimeSystem.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Unit.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {
class Runtime;
}

namespace Engine::Rx {

// Streams driven by the runtime's frame loop: one-shot timers, a value every
// frame, and the application's pause reports. They tick in the systems'
// Update step, after the components' Update, on the runtime's scaled clock.
// The sources look up the current runtime when subscribed, adding this system
// on first use; without a runtime they log an error and never emit.
class FrameStreams final : public RuntimeSystem {
public:
    explicit FrameStreams(Runtime& runtime);

    // The current runtime's streams; nullptr (logged) when there is no runtime.
    static FrameStreams* Of();

    // One Unit once `seconds` have passed since the subscription (at the first
    // frame whose time reaches it), then completion.
    static Observable<Unit> Timer(float seconds);
    // The frame count, every frame from the next one on; never completes.
    static Observable<long> EveryUpdate();
    // True when the application is paused, false when it resumes.
    static Observable<bool> EveryApplicationPause();

    // Runs `step` every frame until it returns false or `disposed` is set.
    // Steps added during a frame's pass first run in the next frame. A step
    // with nothing to do before scaled time `dueTime` gives it, so a window
    // that sleeps wakes for it then rather than every frame.
    void AddFrameTask(std::function<bool()> step, std::shared_ptr<DisposedFlag> disposed,
                      std::optional<double> dueTime = std::nullopt);

    void Update() override;
    void OnApplicationPause(bool paused) override;
    // Due at once while a stream is subscribed to every frame, else at the first timer's due time.
    double NextFrameDue(double clockAtTime) const override;

private:
    struct Task {
        std::function<bool()> step;
        std::shared_ptr<DisposedFlag> disposed;
        std::optional<double> dueTime; // none: every frame
        bool finished = false;
    };

    Runtime& _runtime;
    std::vector<std::shared_ptr<Task>> _tasks;
    Subject<bool> _pause;
};

} // namespace Engine::Rx
