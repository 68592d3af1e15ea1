/*
 * Picks which of two group commands CustomMacroCommandsFactory::Create makes.
 */
#pragma once

namespace Modules::Core::Platform::Commands {

enum class MacroCommandType { Sequence = 0, Parallel = 1 };

} // namespace Modules::Core::Platform::Commands
