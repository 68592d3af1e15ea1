#pragma once

#include "engine/rx/IDisposable.h"
#include "game/core/ActionCommand.h"
#include "game/core/IWaiter.h"

#include <functional>

namespace Engine {
class DiContainer;
}

namespace Modules::Core::Platform::Waiters {

// The common part of the loading waiters: the concrete waiter starts its
// module in Execute() and calls Complete once the module is up; the report
// reaches the loading in the next frame (also when Complete is called inside
// Execute), and no frame runs for the waiting itself.
class AbstractWaiter : public Interfaces::IWaiter {
public:
    enum class State { NotStarted, Running, Completed };

    ~AbstractWaiter() override;

    // Subclasses with their own Inject call this one first.
    void Inject(Engine::DiContainer& container);

    // A new command whose work is this waiter's Execute(callback).
    std::unique_ptr<Commands::AbstractCommand> GetWaiter() override;
    void Execute(std::function<void(bool)> callback);

    // Completed once the loading has been told.
    State state() const;
    bool result() const { return m_result; }

protected:
    // The concrete waiter's work.
    virtual void Execute() = 0;
    void Complete(bool result);

private:
    // Once started and completed: the report, in the next frame.
    void ReportNextFrame();
    void Report();

    Commands::ActionCommand::Factory* m_commandFactory = nullptr;
    std::function<void(bool)> m_completedCallback;
    bool m_completed = false;
    bool m_result = false;
    Engine::Rx::Subscription m_waitResult;
    bool _started = false;
    bool _reported = false;
};

} // namespace Modules::Core::Platform::Waiters
