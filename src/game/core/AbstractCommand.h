#pragma once

#include "engine/rx/Subject.h"
#include "game/core/ICommand.h"

namespace Modules::Core::Platform::Commands {

// The common part of every command: the completion state and its report.
class AbstractCommand : public ICommand {
public:
    bool IsCompleted() const { return _isCompleted; }
    Engine::Rx::Observable<Completion> Completed() const override { return _completed.AsObservable(); }
    // The command's class, dotted.
    std::string ToString() const override;

protected:
    // Ends the command; a command ends once, so a later call is ignored.
    void OnCompleted(bool result);

private:
    bool _isCompleted = false;
    Engine::Rx::Subject<Completion> _completed;
};

} // namespace Modules::Core::Platform::Commands
