/*
 * Chains commands through their completion reports: RunNext starts the front command, and its
 * success calls RunNext again until the queue is empty.
 */
#include "game/core/SequenceCommand.h"

#include "engine/Logger.h"

namespace Modules::Core::Platform::Commands {

void SequenceCommand::Add(std::unique_ptr<ICommand> command)
{
    if (command)
        _commands.push_back(std::move(command));
}

void SequenceCommand::Execute() { RunNext(); }

void SequenceCommand::RunNext()
{
    if (_commands.empty()) {
        OnCompleted(true);
        return;
    }
    _started.push_back(std::move(_commands.front()));
    _commands.pop_front();
    ICommand& next = *_started.back();
    // Subscribed before Execute, which may finish the command at once and re-enter RunNext from
    // inside that call.
    _current = next.Completed().Subscribe([this](const Completion& completion) { OnCommandCompleted(completion); });
    next.Execute();
}

void SequenceCommand::OnCommandCompleted(const Completion& completion)
{
    // Must precede RunNext, which stores the next command's subscription in _current.
    _current.Dispose();
    if (completion.result) {
        RunNext();
        return;
    }
    Engine::Logger::Error("Error on execute command " + completion.command->ToString() + ". Sequence command failed.");
    OnCompleted(false);
}

} // namespace Modules::Core::Platform::Commands
