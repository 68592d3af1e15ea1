/*
 * Binds IStorage to a single Storage, so everything that resolves the interface shares one
 * instance.
 */
#include "game/core/CoreInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/core/Storage.h"

namespace Quorvane::Core::Installers {

void CoreInstaller::InstallBindings()
{
    Container().Bind<Quorvane::Storage::IStorage>().To<Quorvane::Storage::Storage>().AsSingle();
}

} // namespace Quorvane::Core::Installers
