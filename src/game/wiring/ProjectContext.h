#pragma once

#include "engine/SceneObject.h"
#include "engine/Subscription.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Installer.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Platform {
class DeviceClock;
class IAmplitudeClient;
class IAppsFlyerSdk;
class IBrowser;
class IByteBrewSdk;
class IFacebookSdk;
class IFirebaseAnalytics;
class IFirebaseServices;
class IMaxSdk;
class INetworkReachability;
} // namespace Platform

namespace Quorvane::Core::Installers {

// The game's container and the installers that fill it: the framework, the
// loading pipeline, the Firebase module, the adverts over the mediation SDK,
// the analytics with their back-ends and the attribution and social SDKs'
// managers, then whatever later services add. Started, it is the application's
// container. Start() installs them all and starts the
// container; the loader runs its waiters from the next frame on, beside
// whatever the game shows. Needs the engine runtime, and must go before it.
class ProjectContext {
public:
    // The SDK stand-ins the installers' services talk to; any may be missing.
    struct PlatformServices {
        std::shared_ptr<::Platform::IFirebaseServices> firebase{};
        std::shared_ptr<::Platform::IFirebaseAnalytics> firebaseAnalytics{};
        std::shared_ptr<::Platform::IAmplitudeClient> amplitude{};
        std::shared_ptr<::Platform::IAppsFlyerSdk> appsFlyer{};
        std::shared_ptr<::Platform::IFacebookSdk> facebook{};
        std::shared_ptr<::Platform::IByteBrewSdk> byteBrew{};
        std::shared_ptr<::Platform::INetworkReachability> reachability{};
        std::shared_ptr<::Platform::IMaxSdk> ads{};
        std::shared_ptr<::Platform::IBrowser> browser{};
    };

    // Where this device's services keep their files, and a developer's overrides.
    struct DeviceOptions {
        // The player's data folder; empty: nothing is kept on disk.
        std::filesystem::path dataDir;
        // Sent to instead of the in-house collection address of the settings.
        std::string analyticsEndpoint;
        // Trusted for the in-house collection instead of the settings' certificates.
        std::string analyticsCaFile;
        // The network is there unless switched off, whatever this machine's is (headless runs).
        bool simulatedNetwork = false;
        // The device's clock, which the services read their times from; null: the system's.
        const ::Platform::DeviceClock* deviceClock = nullptr;
    };

    // Files of the analytics stand-ins in the data folder.
    static constexpr const char* kInhouseQueueFile = "analytics-inhouse.sqlite";
    static constexpr const char* kFirebaseLogFile = "analytics-firebase.jsonl";
    static constexpr const char* kAppsFlyerLogFile = "analytics-appsflyer.jsonl";
    static constexpr const char* kFacebookLogFile = "analytics-facebook.jsonl";
    static constexpr const char* kByteBrewLogFile = "analytics-bytebrew.jsonl";

    // This device's services, configured by the packaged settings.
    static PlatformServices ForThisDevice(const DeviceOptions& options);
    static PlatformServices ForThisDevice();

    explicit ProjectContext(PlatformServices services = ForThisDevice());
    ProjectContext(const ProjectContext&) = delete;
    ProjectContext& operator=(const ProjectContext&) = delete;

    // Before Start: a later service module's installer, run after the built-in ones.
    void AddInstaller(std::unique_ptr<Engine::Installer> installer);
    void Start();

    Engine::DiContainer& container() { return _container; }
    const PlatformServices& platformServices() const { return _services; }

private:
    PlatformServices _services;
    // The authored template objects the services are copied from.
    Engine::SceneObject _loaderTemplate{"CoreLoader"};
    Engine::SceneObject _firebaseTemplate{"FirebaseManager"};
    Engine::SceneObject _firebaseAnalyticsTemplate{"FirebaseAnalyticsManager"};
    Engine::SceneObject _amplitudeTemplate{"AmplitudeAnalyticsManager"};
    Engine::SceneObject _appsflyerAnalyticsTemplate{"AppsflyerAnalyticsManager"};
    Engine::SceneObject _facebookAnalyticsTemplate{"FacebookAnalyticsManager"};
    Engine::SceneObject _byteBrewTemplate{"ByteBrewAnalyticsManager"};
    Engine::SceneObject _appsFlyerTemplate{"AppsFlyerManager"};
    Engine::SceneObject _facebookTemplate{"FacebookManager"};
    std::vector<std::unique_ptr<Engine::Installer>> _installers;
    // Torn down before what it was given; only what listens to its services goes first.
    Engine::DiContainer _container;
    // The user-acquisition events count the rewarded videos the ad core grants.
    Engine::Subscription _rewardedVideosCounted;
};

} // namespace Quorvane::Core::Installers
