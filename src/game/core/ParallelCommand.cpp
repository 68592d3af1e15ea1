/*
 * Runs a group of commands side by side and folds their reports into one result. Execute
 * subscribes to each command and then starts it; OnCommandCompleted moves each success from
 * _commands to _succeeded, and the emptied list means overall success. A failed command stays in
 * _commands, so no success can follow it.
 */
#include "game/core/ParallelCommand.h"

#include "engine/Logger.h"

#include <algorithm>

namespace Modules::Core::Platform::Commands {

void ParallelCommand::Add(std::unique_ptr<ICommand> command)
{
    if (command)
        _commands.push_back(std::move(command));
}

void ParallelCommand::Execute()
{
    if (_commands.empty()) {
        OnCompleted(true);
        return;
    }
    // A copy: commands that end during the loop leave the list.
    std::vector<ICommand*> commands;
    for (const auto& command : _commands)
        commands.push_back(command.get());
    for (ICommand* command : commands) {
        // A command ends once, so each subscription hears one report.
        _subscriptions.Add(command->Completed().Subscribe([this](const Completion& completion) { OnCommandCompleted(completion); }));
        // Subscribed first, because a command may finish inside its own Execute.
        command->Execute();
    }
}

void ParallelCommand::OnCommandCompleted(const Completion& completion)
{
    if (!completion.result) {
        Engine::Logger::Error("Error on execute command " + completion.command->ToString() + ". Parallel command failed.");
        OnCompleted(false);
        return;
    }
    const auto at = std::find_if(_commands.begin(), _commands.end(), [&](const auto& command) { return command.get() == completion.command; });
    if (at == _commands.end())
        return;
    // Kept alive rather than destroyed, since the command is still in the middle of reporting.
    _succeeded.push_back(std::move(*at));
    _commands.erase(at);
    if (_commands.empty())
        OnCompleted(true);
}

} // namespace Modules::Core::Platform::Commands
