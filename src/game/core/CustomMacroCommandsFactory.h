#pragma once

#include "game/core/MacroCommand.h"
#include "game/core/ParallelCommand.h"
#include "game/core/SequenceCommand.h"

#include <memory>

namespace Engine {
class DiContainer;
}

namespace Modules::Core::Platform::Commands {

// What the container's macro-command factory makes for each kind.
class CustomMacroCommandsFactory {
public:
    void Inject(Engine::DiContainer& container);

    // Sequence or Parallel; nullptr for any other value.
    std::unique_ptr<MacroCommand> Create(MacroCommandType type) const;

private:
    SequenceCommand::Factory* _sequenceCommandFactory = nullptr;
    ParallelCommand::Factory* _parallelCommandFactory = nullptr;
};

} // namespace Modules::Core::Platform::Commands
