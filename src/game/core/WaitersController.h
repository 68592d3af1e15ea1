#pragma once

#include "game/core/IWaiter.h"
#include "game/core/IWaitersController.h"
#include "game/core/MacroCommand.h"

#include <memory>
#include <vector>

namespace Engine {
class DiContainer;
}

namespace Modules::Core::Loading::Scripts {

// Builds the loading command once: every waiter bound in the container, in a
// sequence by ascending order number.
class WaitersController final : public Platform::Interfaces::IWaitersController {
public:
    static constexpr const char* AUTO_START_WAITERS_ID = "AutoStartWaiters";

    // Takes the waiters, the factory and the optional auto-start switch, then Init().
    void Inject(Engine::DiContainer& container);
    // With AutoStart, builds the loader now (without starting it).
    void Init();

    Platform::Commands::AbstractCommand* GetWaitersLoader() override;

    bool AutoStart = true;
    std::vector<Platform::Interfaces::IWaiter*> Waiters;
    Platform::Commands::MacroCommandsFactory* MacroCommandsFactory = nullptr;

private:
    std::unique_ptr<Platform::Commands::MacroCommand> CreateWaitersLoader();

    std::unique_ptr<Platform::Commands::MacroCommand> m_waitersLoader;
};

} // namespace Modules::Core::Loading::Scripts
