/*
 * Makes a group command by passing the requested kind on to one of two factories taken from the
 * container. Until Inject has run, both pointers are null and Create returns nullptr.
 */
#include "game/core/CustomMacroCommandsFactory.h"

#include "engine/di/DiContainer.h"

namespace Modules::Core::Platform::Commands {

void CustomMacroCommandsFactory::Inject(Engine::DiContainer& container)
{
    _sequenceCommandFactory = container.Resolve<SequenceCommand::Factory>();
    _parallelCommandFactory = container.Resolve<ParallelCommand::Factory>();
}

std::unique_ptr<MacroCommand> CustomMacroCommandsFactory::Create(MacroCommandType type) const
{
    switch (type) {
    case MacroCommandType::Sequence: return _sequenceCommandFactory ? _sequenceCommandFactory->Create() : nullptr;
    case MacroCommandType::Parallel: return _parallelCommandFactory ? _parallelCommandFactory->Create() : nullptr;
    }
    // Reached only by a value outside the enum, such as 2 cast to it.
    return nullptr;
}

} // namespace Modules::Core::Platform::Commands
