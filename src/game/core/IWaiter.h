#pragma once

#include "game/core/AbstractCommand.h"
#include "game/core/IOrder.h"

#include <memory>

namespace Modules::Core::Platform::Interfaces {

// One service module's step of the loading: a command that starts the module
// and ends once it is up.
class IWaiter : public IOrder {
public:
    virtual std::unique_ptr<Commands::AbstractCommand> GetWaiter() = 0;
};

} // namespace Modules::Core::Platform::Interfaces
