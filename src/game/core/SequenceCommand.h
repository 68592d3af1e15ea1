#pragma once

#include "engine/di/Factory.h"
#include "engine/rx/IDisposable.h"
#include "game/core/MacroCommand.h"

#include <deque>
#include <memory>
#include <vector>

namespace Modules::Core::Platform::Commands {

// Runs its commands one after another in the order they were added; the first
// that fails ends the sequence with failure and the rest never run.
class SequenceCommand final : public MacroCommand {
public:
    using Factory = Engine::Factory<SequenceCommand>;

    void Add(std::unique_ptr<ICommand> command) override;
    void Execute() override;

private:
    void RunNext();
    void OnCommandCompleted(const Completion& completion);

    std::deque<std::unique_ptr<ICommand>> _commands;
    // Kept to the end: a command may still be reporting when the next one starts.
    std::vector<std::unique_ptr<ICommand>> _started;
    Engine::Rx::Subscription _current;
};

} // namespace Modules::Core::Platform::Commands
