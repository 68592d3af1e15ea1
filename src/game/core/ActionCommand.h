#pragma once

#include "engine/di/Factory.h"
#include "game/core/AbstractCommand.h"

#include <functional>

namespace Modules::Core::Platform::Commands {

// A command whose work is a procedure; the procedure ends the command through
// the callback it is handed.
class ActionCommand final : public AbstractCommand {
public:
    using Action = std::function<void(std::function<void(bool)> completed)>;
    using Factory = Engine::Factory<ActionCommand, Action>;

    explicit ActionCommand(Action action) : m_action(std::move(action)) {}

    // Without a procedure nothing happens and the command never ends.
    void Execute() override;

private:
    Action m_action;
};

} // namespace Modules::Core::Platform::Commands
