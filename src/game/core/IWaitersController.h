#pragma once

#include "game/core/AbstractCommand.h"

namespace Modules::Core::Platform::Interfaces {

class IWaitersController {
public:
    virtual ~IWaitersController() = default;
    // The command that runs every waiter in order; the same one on every call.
    virtual Commands::AbstractCommand* GetWaitersLoader() = 0;
};

} // namespace Modules::Core::Platform::Interfaces
