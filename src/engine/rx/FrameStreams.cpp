/*
 * Keeps a list of steps and runs through it on each Update. The timer and every-frame sources wrap
 * their observer in such a step when connected, and a step leaves the list once it returns false
 * or its observer's shared flag is set. Pause reports bypass the list and go through a subject.
 * NextFrameDue reads the same list to tell how soon a frame is needed.
 */
#include "engine/rx/FrameStreams.h"

#include "engine/Logger.h"
#include "engine/Runtime.h"

namespace Engine::Rx {

namespace {
// Frame times add up float steps; this keeps a timer from slipping a frame.
constexpr double kTimeTolerance = 1e-6;
} // namespace

FrameStreams::FrameStreams(Runtime& runtime) : _runtime(runtime) {}

FrameStreams* FrameStreams::Of()
{
    if (!Runtime::HasCurrent()) {
        Logger::Error("[FrameStreams] No engine runtime: frame streams never emit");
        return nullptr;
    }
    Runtime& runtime = Runtime::Current();
    // Looked up before adding, so the sources on one runtime share a single task list.
    if (auto* existing = runtime.GetSystem<FrameStreams>())
        return existing;
    return &runtime.AddSystem(std::make_unique<FrameStreams>(runtime));
}

Observable<Unit> FrameStreams::Timer(float seconds)
{
    return Observable<Unit>([seconds](const ObserverPtr<Unit>& down) {
        FrameStreams* streams = Of();
        if (!streams)
            return;
        Runtime* runtime = &streams->_runtime;
        // Fixed on connection, not when Timer is called, so each subscriber to one observable
        // waits its own full time.
        const double due = runtime->time().time + static_cast<double>(seconds);
        streams->AddFrameTask(
            [down, runtime, due] {
                // With due at 11.5, a frame at 11.4999995 already fires.
                if (runtime->time().time + kTimeTolerance < due)
                    return true;
                down->OnNext(Unit{});
                down->OnCompleted();
                return false;
            },
            down->disposedFlag(), due);
    });
}

Observable<long> FrameStreams::EveryUpdate()
{
    return Observable<long>([](const ObserverPtr<long>& down) {
        FrameStreams* streams = Of();
        if (!streams)
            return;
        Runtime* runtime = &streams->_runtime;
        streams->AddFrameTask(
            [down, runtime] {
                down->OnNext(runtime->time().frameCount);
                return true;
            },
            down->disposedFlag());
    });
}

Observable<bool> FrameStreams::EveryApplicationPause()
{
    return Observable<bool>([](const ObserverPtr<bool>& down) {
        if (FrameStreams* streams = Of())
            streams->_pause.AsObservable().Connect(down);
    });
}

void FrameStreams::AddFrameTask(std::function<bool()> step, std::shared_ptr<DisposedFlag> disposed,
                                std::optional<double> dueTime)
{
    auto task = std::make_shared<Task>();
    task->step = std::move(step);
    task->disposed = std::move(disposed);
    task->dueTime = dueTime;
    _tasks.push_back(std::move(task));
}

// Converts scaled time to the caller's clock: 3 scaled seconds left at scale 2, with clockAtTime
// 100, gives 101.5. Without a live task the result stays kNeverDue.
double FrameStreams::NextFrameDue(double clockAtTime) const
{
    const TimeState& time = _runtime.time();
    double due = kNeverDue;
    for (const auto& task : _tasks) {
        if (task->finished || task->disposed->disposed)
            continue;
        // One step without a due time outweighs every timer, so the search can end here.
        if (!task->dueTime)
            return kDueNow;
        // Scaled time stands still at a time scale of 0: such a timer waits for a frame that changes the scale.
        if (time.timeScale > 0.0f)
            due = std::min(due, clockAtTime + (*task->dueTime - time.time) / time.timeScale);
    }
    return due;
}

void FrameStreams::Update()
{
    const std::size_t count = _tasks.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Held by a local: a step may add tasks, which moves the vector.
        const std::shared_ptr<Task> task = _tasks[i];
        if (!task->finished && !task->disposed->disposed)
            task->finished = !task->step();
    }
    // Erasing waits until the loop is over, so indexes stay valid while steps run.
    std::erase_if(_tasks, [](const std::shared_ptr<Task>& task) { return task->finished || task->disposed->disposed; });
}

// Nothing is stored: an observer connecting later doesn't learn the current pause state.
void FrameStreams::OnApplicationPause(bool paused) { _pause.OnNext(paused); }

} // namespace Engine::Rx
