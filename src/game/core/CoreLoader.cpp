/*
 * Runs the waiters' loader command, polls it once a frame and announces the end of the loading.
 */
#include "game/core/CoreLoader.h"

#include "engine/Logger.h"
#include "engine/di/DiContainer.h"
#include "engine/rx/FrameStreams.h"

namespace Modules::Core::Loading::Scripts {

void CoreLoader::Inject(Engine::DiContainer& container) { m_waitersController = container.Resolve<Platform::Interfaces::IWaitersController>(); }

void CoreLoader::Start()
{
    _loader = m_waitersController ? m_waitersController->GetWaitersLoader() : nullptr;
    if (!_loader)
        Engine::Logger::Error("[CoreLoader] There is nothing to load with");
    else
        _loader->Execute();
    // The first check is immediate, as the loader may be absent or already finished; only an
    // unfinished one needs the frame stream.
    if (!CheckLoading())
        _task = Engine::Rx::FrameStreams::EveryUpdate().Subscribe([this](const long&) { CheckLoading(); });
}

void CoreLoader::OnDestroy()
{
    // The poll captures this, so it ends before the base class tears down.
    _task.Dispose();
    RootSingletonManager<CoreLoader>::OnDestroy();
}

bool CoreLoader::CheckLoading()
{
    // Without a loader there is nothing to wait for: the game goes on without its services.
    if (_loader && !_loader->IsCompleted())
        return false;
    // Stops the poll before announcing, so the next frame cannot announce a second time.
    _task.Dispose();
    _completed = true;
    Engine::Logger::Info("Loading completed");
    _loadingCompleted.OnNext({});
    return true;
}

} // namespace Modules::Core::Loading::Scripts
