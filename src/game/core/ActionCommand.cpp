/*
 * Runs the stored procedure, whose callback captures this, so the command must live until it is
 * called.
 */
#include "game/core/ActionCommand.h"

namespace Modules::Core::Platform::Commands {

void ActionCommand::Execute()
{
    if (m_action)
        m_action([this](bool result) { OnCompleted(result); });
}

} // namespace Modules::Core::Platform::Commands
