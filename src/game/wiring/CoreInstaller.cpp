/*
 * Binds the storage, the ads state checker and the command factories in the dependency container.
 */
#include "game/wiring/CoreInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/ads/AdsStateChecker.h"
#include "game/core/ActionCommand.h"
#include "game/core/CustomMacroCommandsFactory.h"
#include "game/core/ParallelCommand.h"
#include "game/core/SequenceCommand.h"
#include "game/core/Storage.h"

namespace Quorvane::Core::Installers {

using namespace Modules::Core::Platform::Commands;

void CoreInstaller::InstallBindings()
{
    // AsSingle makes every user of IStorage share one Storage object.
    Container().Bind<Quorvane::Storage::IStorage>().To<Quorvane::Storage::Storage>().AsSingle();
    Container().BindInterfacesAndSelfTo<Quorvane::Core::Ads::AdsStateChecker>().AsSingle();
    // The one factory with a class of its own: CustomMacroCommandsFactory receives the
    // MacroCommandType and makes the command for it.
    Container().BindFactory<MacroCommand, MacroCommandType>().FromFactory<CustomMacroCommandsFactory>();
    Container().BindFactory<SequenceCommand>();
    Container().BindFactory<ParallelCommand>();
    Container().BindFactory<ActionCommand, ActionCommand::Action>();
}

} // namespace Quorvane::Core::Installers
