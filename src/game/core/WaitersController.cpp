/*
 * Gathers the waiters bound in the container into one sequence command, built at most once and
 * then kept. Inject collects the dependencies and ends with Init, which builds the sequence at
 * once under auto-start; otherwise the first GetWaitersLoader call builds it. Nothing here starts
 * the command.
 */
#include "game/core/WaitersController.h"

#include "engine/Logger.h"
#include "engine/di/DiContainer.h"

#include <algorithm>

namespace Modules::Core::Loading::Scripts {

using Platform::Commands::MacroCommandType;
using Platform::Interfaces::IWaiter;

void WaitersController::Inject(Engine::DiContainer& container)
{
    // With no such binding the switch keeps its default, true.
    if (const bool* autoStart = container.TryResolve<bool>(AUTO_START_WAITERS_ID))
        AutoStart = *autoStart;
    Waiters = container.ResolveAll<IWaiter>();
    MacroCommandsFactory = container.Resolve<Platform::Commands::MacroCommandsFactory>();
    Init();
}

void WaitersController::Init()
{
    if (AutoStart)
        GetWaitersLoader();
}

Platform::Commands::AbstractCommand* WaitersController::GetWaitersLoader()
{
    if (m_waitersLoader) {
        Engine::Logger::Info("Return existing waiter");
        return m_waitersLoader.get();
    }
    // The controller keeps ownership and callers borrow the pointer. A failed build leaves it
    // null, so the next call tries again.
    m_waitersLoader = CreateWaitersLoader();
    return m_waitersLoader.get();
}

std::unique_ptr<Platform::Commands::MacroCommand> WaitersController::CreateWaitersLoader()
{
    std::unique_ptr<Platform::Commands::MacroCommand> sequence = MacroCommandsFactory ? MacroCommandsFactory->Create(MacroCommandType::Sequence) : nullptr;
    if (!sequence) {
        Engine::Logger::Error("[WaitersController] No sequence command to load with; the waiters do not run");
        return nullptr;
    }
    // Not stable: waiters of equal order run in either order.
    std::sort(Waiters.begin(), Waiters.end(), [](const IWaiter* a, const IWaiter* b) { return a->Order() < b->Order(); });
    // Runs after the sort because commands are added in list order; a waiter with no command is
    // skipped.
    for (IWaiter* waiter : Waiters)
        if (auto command = waiter->GetWaiter())
            sequence->Add(std::move(command));
    return sequence;
}

} // namespace Modules::Core::Loading::Scripts
