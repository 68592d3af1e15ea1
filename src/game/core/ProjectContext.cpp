/*
 * Gathers the game's installers in the constructor and applies them to the container only in
 * Start, so an installer added after Start is never run. The services passed in, by default those
 * of ForThisDevice, are held for the object's lifetime and bound ahead of the installers.
 */
#include "game/core/ProjectContext.h"

#include "engine/Logger.h"
#include "game/ads/AbstractAdConfig.h"
#include "game/ads/AdSettingsInstaller.h"
#include "game/core/ApplicationIdentity.h"
#include "game/core/CoreInstaller.h"
#include "game/core/CoreLoadingInstaller.h"
#include "game/core/firebase/FirebaseInstaller.h"
#include "game/core/firebase/RemoteConfigServerSettings.h"
#include "platform/IFirebaseServices.h"

#include <chrono>

namespace Quorvane::Core::Installers {

using CustomPlugins::AdsAndAnalytics::Firebase::Scripts::FirebaseConfig;
using CustomPlugins::AdsAndAnalytics::Firebase::Scripts::FirebaseInstaller;
using CustomPlugins::AdsAndAnalytics::Firebase::Scripts::RemoteConfigServerSettings;
using Modules::Core::Loading::Scripts::CoreLoader;
using Modules::Core::Loading::Scripts::CoreLoadingInstaller;

ProjectContext::PlatformServices ProjectContext::ForThisDevice()
{
    const RemoteConfigServerSettings& server = RemoteConfigServerSettings::Instance();
    Platform::IFirebaseServices::ClientSettings client;
    client.fetchAddress = server.fetchAddress();
    client.appId = server.appId();
    client.packageName = ApplicationIdentity::kPackageIdentifier;
    client.caFile = server.caFile();
    // The setting is in seconds and may be fractional: 2.5 becomes 2500 ms, and anything below a
    // millisecond is cut off by the cast.
    client.requestTimeout = std::chrono::milliseconds(static_cast<long long>(server.requestTimeoutSeconds() * 1000.0f));
    return {Platform::IFirebaseServices::ForThisDevice(std::move(client))};
}

ProjectContext::ProjectContext(PlatformServices services) : _services(std::move(services))
{
    // Both references point into components of member scene objects, so the pointers handed to the
    // installers outlive this constructor.
    const CoreLoader& loader = _loaderTemplate.AddComponent<CoreLoader>();
    const FirebaseManager& firebase = _firebaseTemplate.AddComponent<FirebaseManager>();
    _installers.push_back(std::make_unique<CoreInstaller>());
    _installers.push_back(std::make_unique<CoreLoadingInstaller>(&loader));
    _installers.push_back(std::make_unique<FirebaseInstaller>(&firebase, &FirebaseConfig::Instance()));
    _installers.push_back(std::make_unique<Ads::AdSettingsInstaller>(&Ads::AbstractAdConfig::Instance()));
}

void ProjectContext::AddInstaller(std::unique_ptr<Engine::Installer> installer)
{
    // Null is dropped here because Start dereferences every entry.
    if (installer)
        _installers.push_back(std::move(installer));
}

void ProjectContext::Start()
{
    // With no Firebase service nothing is bound for the interface; otherwise the container gets a
    // reference and _services keeps the object alive.
    if (_services.firebase)
        _container.Bind<Platform::IFirebaseServices>().FromInstance(*_services.firebase);
    for (const auto& installer : _installers)
        _container.Install(*installer);
    // Comes last because the copies of bound templates are made when the container starts.
    _container.Start();
}

} // namespace Quorvane::Core::Installers
