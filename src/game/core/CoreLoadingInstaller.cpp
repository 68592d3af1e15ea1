/*
 * Fills the container for loading: the loader from its template, the waiters controller as a
 * single instance, and a false flag under the controller's own id.
 */
#include "game/core/CoreLoadingInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/core/WaitersController.h"

namespace Modules::Core::Loading::Scripts {

void CoreLoadingInstaller::InstallBindings()
{
    BindTemplate(m_template);
    Container().Bind<Platform::Interfaces::IWaitersController>().To<WaitersController>().AsSingle().NonLazy();
    Container().Bind<bool>().WithId(WaitersController::AUTO_START_WAITERS_ID).FromValue(false);
}

} // namespace Modules::Core::Loading::Scripts
