#pragma once

#include "engine/di/Factory.h"
#include "engine/rx/CompositeDisposable.h"
#include "game/core/MacroCommand.h"

#include <memory>
#include <vector>

namespace Modules::Core::Platform::Commands {

// Starts all its commands at once; succeeds when every one has succeeded, and
// fails as soon as one fails (the others go on running).
class ParallelCommand final : public MacroCommand {
public:
    using Factory = Engine::Factory<ParallelCommand>;

    void Add(std::unique_ptr<ICommand> command) override;
    void Execute() override;

private:
    void OnCommandCompleted(const Completion& completion);

    std::vector<std::unique_ptr<ICommand>> _commands; // not yet succeeded
    std::vector<std::unique_ptr<ICommand>> _succeeded;
    Engine::Rx::CompositeDisposable _subscriptions;
};

} // namespace Modules::Core::Platform::Commands
