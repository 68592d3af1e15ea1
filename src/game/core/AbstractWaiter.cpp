/*
 * Carries a waiter from its start to a single report of its result. Execute(callback) and Complete
 * may come in either order: both call ReportNextFrame, which subscribes to the next update only
 * once both have happened, and Report then hands the result to the callback.
 */
#include "game/core/AbstractWaiter.h"

#include "engine/Logger.h"
#include "engine/TypeName.h"
#include "engine/di/DiContainer.h"
#include "engine/rx/FrameStreams.h"

#include <typeinfo>

namespace Modules::Core::Platform::Waiters {

AbstractWaiter::~AbstractWaiter()
{
    m_waitResult.Dispose();
}

void AbstractWaiter::Inject(Engine::DiContainer& container) { m_commandFactory = container.Resolve<Commands::ActionCommand::Factory>(); }

std::unique_ptr<Commands::AbstractCommand> AbstractWaiter::GetWaiter()
{
    if (!m_commandFactory) {
        Engine::Logger::Error("[" + Engine::DottedClassName(typeid(*this)) + "] No command factory: the waiter cannot run");
        return nullptr;
    }
    // The command captures this waiter, so the waiter must outlive it.
    return m_commandFactory->Create([this](std::function<void(bool)> completed) { Execute(std::move(completed)); });
}

void AbstractWaiter::Execute(std::function<void(bool)> callback)
{
    m_completedCallback = std::move(callback);
    _started = true;
    ReportNextFrame();
    Execute();
}

AbstractWaiter::State AbstractWaiter::state() const
{
    // A waiter that has completed but not yet reported still counts as Running.
    if (_reported)
        return State::Completed;
    return _started ? State::Running : State::NotStarted;
}

void AbstractWaiter::Complete(bool result)
{
    m_completed = true;
    m_result = result;
    ReportNextFrame();
}

void AbstractWaiter::ReportNextFrame()
{
    if (!_started || !m_completed || _reported || m_waitResult.active())
        return;
    m_waitResult = Engine::Rx::FrameStreams::EveryUpdate().First().Subscribe([this](const long&) { Report(); });
}

void AbstractWaiter::Report()
{
    m_waitResult.Dispose();
    // Set before the callback runs, so state() already answers Completed inside it.
    _reported = true;
    if (m_completedCallback)
        m_completedCallback(m_result);
}

} // namespace Modules::Core::Platform::Waiters
