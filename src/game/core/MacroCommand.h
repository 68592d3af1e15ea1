#pragma once

#include "engine/di/Factory.h"
#include "game/core/AbstractCommand.h"
#include "game/core/MacroCommandType.h"

#include <memory>

namespace Modules::Core::Platform::Commands {

// A group of commands run as one.
class MacroCommand : public AbstractCommand {
public:
    // Adds a command to the group; before Execute.
    virtual void Add(std::unique_ptr<ICommand> command) = 0;
};

// Makes a group of the given kind; served by CustomMacroCommandsFactory.
using MacroCommandsFactory = Engine::Factory<MacroCommand, MacroCommandType>;

} // namespace Modules::Core::Platform::Commands
