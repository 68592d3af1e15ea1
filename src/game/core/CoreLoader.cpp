#include "game/core/CoreLoader.h"

#include "engine/Logger.h"
#include "engine/di/DiContainer.h"

namespace Modules::Core::Loading::Scripts {

void CoreLoader::Inject(Engine::DiContainer& container) { m_waitersController = container.Resolve<Platform::Interfaces::IWaitersController>(); }

void CoreLoader::Start()
{
    _loader = m_waitersController ? m_waitersController->GetWaitersLoader() : nullptr;
    // Without a loader there is nothing to wait for: the game goes on without its services.
    if (!_loader) {
        Engine::Logger::Error("[CoreLoader] There is nothing to load with");
        Finish();
        return;
    }
    // Heard before the loader starts, so a loading that ends at once is heard too.
    _task = _loader->Completed().Subscribe([this](const Platform::Commands::ICommand::Completion&) { Finish(); });
    _loader->Execute();
}

void CoreLoader::OnDestroy()
{
    // The poll captures this, so it ends before the base class tears down.
    _task.Dispose();
    RootSingletonManager<CoreLoader>::OnDestroy();
}

void CoreLoader::Finish()
{
    if (_completed)
        return;
    _task.Dispose();
    _completed = true;
    Engine::Logger::Info("Loading completed");
    _loadingCompleted.OnNext({});
}

} // namespace Modules::Core::Loading::Scripts
