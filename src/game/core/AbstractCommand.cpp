#include "game/core/AbstractCommand.h"

#include "engine/TypeName.h"

#include <typeinfo>

namespace Modules::Core::Platform::Commands {

std::string AbstractCommand::ToString() const { return Engine::DottedClassName(typeid(*this)); }

void AbstractCommand::OnCompleted(bool result)
{
    // A second report would run a sequence's next command twice, or turn a failed group into a success.
    if (_isCompleted)
        return;
    _isCompleted = true;
    _completed.OnNext({this, result});
}

} // namespace Modules::Core::Platform::Commands
