#pragma once

#include "engine/rx/Observable.h"

#include <string>

namespace Modules::Core::Platform::Commands {

// A unit of work that is started once and reports once that it has ended.
class ICommand {
public:
    struct Completion {
        ICommand* command = nullptr;
        bool result = false;
    };

    virtual ~ICommand() = default;

    // Raised when the command has ended, with whether it succeeded.
    virtual Engine::Rx::Observable<Completion> Completed() const = 0;
    virtual void Execute() = 0;
    // How the command is named in the log.
    virtual std::string ToString() const = 0;
};

} // namespace Modules::Core::Platform::Commands
