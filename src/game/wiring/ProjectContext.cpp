/*
 * Turns packaged settings and a run's options into platform services, then wires them into one
 * dependency container. ForThisDevice builds the services, the constructor prepares template
 * components and a list of installers that point at them, and Start binds the services, runs the
 * installers in list order and starts the container. Later modules can join only between
 * construction and Start, because Start walks the list once. The services, templates and
 * installers are members of the context, and the container is given references or pointers to them
 * rather than ownership.
 */
#include "game/wiring/ProjectContext.h"

#include "game/ads/applovin/ApplovinAdConfig.h"
#include "game/ads/applovin/ApplovinAdInstaller.h"
#include "game/ads/IAds.h"
#include "game/ads/applovin/HouseAdSettings.h"
#include "game/analytics/attribution/AppsFlyerConfig.h"
#include "game/analytics/attribution/AppsflyerInstaller.h"
#include "game/analytics/attribution/FacebookInstaller.h"
#include "game/analytics/core/AdsInstaller.h"
#include "game/analytics/core/AmplitudeAnalyticsManager.h"
#include "game/analytics/core/AnalyticsSettings.h"
#include "game/analytics/core/AppsflyerAnalyticsManager.h"
#include "game/analytics/core/ByteBrewInstaller.h"
#include "game/analytics/core/FacebookAnalyticsManager.h"
#include "game/core/firebase/FirebaseAnalyticsManager.h"
#include "game/analytics/ua/UAEventsConfig.h"
#include "game/analytics/ua/UAEventsController.h"
#include "game/core/ApplicationIdentity.h"
#include "game/wiring/CoreInstaller.h"
#include "game/core/CoreLoadingInstaller.h"
#include "game/core/NetworkCheckSettings.h"
#include "game/core/firebase/FirebaseInstaller.h"
#include "game/core/firebase/RemoteConfigServerSettings.h"
#include "game/device/DeviceInfo.h"
#include "game/screens/HouseAdLinks.h"
#include "platform/IAmplitudeClient.h"
#include "platform/IAppsFlyerSdk.h"
#include "platform/IByteBrewSdk.h"
#include "platform/IFacebookSdk.h"
#include "platform/IFirebaseAnalytics.h"
#include "platform/IFirebaseServices.h"
#include "platform/IMaxSdk.h"
#include "platform/IBrowser.h"
#include "platform/INetworkReachability.h"
#include "platform/JsonLinesWriter.h"
#include "platform/NetworkSwitch.h"

#include <chrono>

namespace Quorvane::Core::Installers {

using CustomPlugins::AdsAndAnalytics::Ads::Scripts::AdsInstaller;
using CustomPlugins::AdsAndAnalytics::Firebase::Scripts::FirebaseConfig;
using CustomPlugins::AdsAndAnalytics::Firebase::Scripts::FirebaseInstaller;
using CustomPlugins::AdsAndAnalytics::Firebase::Scripts::RemoteConfigServerSettings;
using Modules::Core::Loading::Scripts::CoreLoader;
using Modules::Core::Loading::Scripts::CoreLoadingInstaller;
using namespace Quorvane::Core::Platform::Analytics;
using Quorvane::Analytics::Appsflyer::AppsFlyerConfig;
using Quorvane::Analytics::Appsflyer::AppsFlyerManager;
using Quorvane::Analytics::Appsflyer::AppsflyerInstaller;
using Quorvane::Analytics::Facebook::FacebookInstaller;
using Quorvane::Analytics::Facebook::FacebookManager;

namespace {

// The product is cut to whole milliseconds, not rounded: 2.5 seconds gives 2500, and anything
// under a thousandth of a second gives 0.
std::chrono::milliseconds Milliseconds(float seconds) { return std::chrono::milliseconds(static_cast<long long>(seconds * 1000.0f)); }

// An empty folder has to stay an empty path. Joined with the file name it would become a relative
// path and put the file in the working directory.
std::filesystem::path InDataDir(const std::filesystem::path& dataDir, const char* file) { return dataDir.empty() ? dataDir : dataDir / file; }

} // namespace

// Gathers the settings for the Firebase and in-house analytics clients first, then creates the
// services. The settings records are moved into their factories, so fill in every field before
// those calls.
ProjectContext::PlatformServices ProjectContext::ForThisDevice(const DeviceOptions& options)
{
    const RemoteConfigServerSettings& server = RemoteConfigServerSettings::Instance();
    ::Platform::IFirebaseServices::ClientSettings client;
    client.fetchAddress = server.fetchAddress();
    client.appId = server.appId();
    client.packageName = ApplicationIdentity::kPackageIdentifier;
    client.caFile = server.caFile();
    client.requestTimeout = Milliseconds(server.requestTimeoutSeconds());

    const AnalyticsSettings& analytics = AnalyticsSettings::Instance();
    ::Platform::IAmplitudeClient::ClientSettings inhouse;
    inhouse.queueFile = InDataDir(options.dataDir, kInhouseQueueFile);
    // A non-empty option replaces the packaged certificate file outright; the two are not
    // combined.
    inhouse.caFile = options.analyticsCaFile.empty() ? analytics.caFile : options.analyticsCaFile;
    inhouse.endpointOverride = options.analyticsEndpoint;
    // The lower bound is applied while the value is still signed. A setting of -1 becomes 1,
    // whereas casting it first would give an enormous size. The two queue limits below are bounded
    // the same way.
    inhouse.batchSize = static_cast<std::size_t>(std::max(1, analytics.batchSize));
    inhouse.flushInterval = Milliseconds(analytics.flushIntervalSeconds);
    inhouse.retryMin = Milliseconds(analytics.retryMinSeconds);
    inhouse.retryMax = Milliseconds(analytics.retryMaxSeconds);
    inhouse.requestTimeout = Milliseconds(analytics.requestTimeoutSeconds);
    inhouse.shutdownFlush = Milliseconds(analytics.shutdownFlushSeconds);
    inhouse.sessionTimeout = Milliseconds(analytics.sessionTimeoutSeconds);
    inhouse.maxQueuedEvents = static_cast<std::size_t>(std::max(1, analytics.maxQueuedEvents));
    inhouse.maxQueuedBytes = static_cast<std::size_t>(std::max(1, analytics.maxQueuedBytes));
    // Only the pointer is passed on, so the caller's clock has to outlive the services.
    inhouse.deviceClock = options.deviceClock;

    // One writer for the services that only write down what they would send.
    const auto writer = std::make_shared<::Platform::JsonLinesWriter>();
    PlatformServices services;
    services.firebase = ::Platform::IFirebaseServices::ForThisDevice(std::move(client));
    // The four services that share the writer each get their own file name, and an empty path when
    // there is no data folder.
    services.firebaseAnalytics = ::Platform::IFirebaseAnalytics::ForThisDevice(writer, InDataDir(options.dataDir, kFirebaseLogFile));
    services.amplitude = ::Platform::IAmplitudeClient::ForThisDevice(std::move(inhouse));
    services.appsFlyer = ::Platform::IAppsFlyerSdk::ForThisDevice(writer, InDataDir(options.dataDir, kAppsFlyerLogFile));
    services.facebook = ::Platform::IFacebookSdk::ForThisDevice(writer, InDataDir(options.dataDir, kFacebookLogFile));
    services.byteBrew = ::Platform::IByteBrewSdk::ForThisDevice(writer, InDataDir(options.dataDir, kByteBrewLogFile));
    // With a simulated network the switch gets no real reachability source, just the offline
    // setting. The same switch serves as the reachability service and goes to the adverts, so
    // turning it off reaches both.
    const auto network = std::make_shared<::Platform::NetworkSwitch>(
        options.simulatedNetwork ? nullptr : ::Platform::INetworkReachability::ForThisDevice(), Utils::NetworkCheckSettings::Instance().offline());
    services.reachability = network;
    ::Platform::HouseAdNetworkSettings houseAds = Quorvane::Ads::Applovin::HouseAdSettings::Instance().network;
    // The strip fills the space the game reserves for a banner: 50 points, 90 on a tablet.
    houseAds.bannerHeightPixels = [] { return (DeviceInfo::isTablet() ? 90.0f : 50.0f) * DeviceInfo::density(); };
    // houseAds is a copy, so adding these callbacks leaves the shared settings untouched. The
    // banner height is worked out at each call: 50 points at density 2 give 100 pixels, and 90 on
    // a tablet give 180.
    houseAds.openLink = [](const std::string& link) { HouseAdLinks::Open(link); };
    services.ads = ::Platform::IMaxSdk::ForThisDevice(std::move(houseAds), network);
    services.browser = ::Platform::IBrowser::ForThisDevice();
    return services;
}

// Default options mean no data folder, no overrides, the machine's own network and the system's
// clock. The constructor's default argument uses this overload.
ProjectContext::PlatformServices ProjectContext::ForThisDevice() { return ForThisDevice(DeviceOptions{}); }

// Only prepares: nothing is bound or installed until Start.
ProjectContext::ProjectContext(PlatformServices services) : _services(std::move(services))
{
    // The references taken here point into the template members. Installers receive plain pointers
    // to them, so the templates must stay declared before _installers and _container, which are
    // then destroyed first.
    const CoreLoader& loader = _loaderTemplate.AddComponent<CoreLoader>();
    const FirebaseManager& firebase = _firebaseTemplate.AddComponent<FirebaseManager>();
    const auto& firebaseAnalytics = _firebaseAnalyticsTemplate.AddComponent<FirebaseAnalyticsManager>();
    const AnalyticsSettings& analytics = AnalyticsSettings::Instance();
    auto& amplitude = _amplitudeTemplate.AddComponent<AmplitudeAnalyticsManager>();
    // The addresses and key are set on the template before anything is installed, so that services
    // made from it carry them.
    amplitude.ProdUrl = analytics.ProdUrl;
    amplitude.DevUrl = analytics.DevUrl;
    amplitude.AmplitudeKey = analytics.AmplitudeKey;
    const auto& appsflyerAnalytics = _appsflyerAnalyticsTemplate.AddComponent<AppsflyerAnalyticsManager>();
    const auto& facebookAnalytics = _facebookAnalyticsTemplate.AddComponent<FacebookAnalyticsManager>();
    const auto& byteBrew = _byteBrewTemplate.AddComponent<ByteBrewAnalyticsManager>();
    auto& appsFlyer = _appsFlyerTemplate.AddComponent<AppsFlyerManager>();
    appsFlyer.config = &AppsFlyerConfig::Instance();
    const auto& facebook = _facebookTemplate.AddComponent<FacebookManager>();

    // This is the order in which Start installs them; installers added later follow at the end.
    _installers.push_back(std::make_unique<CoreInstaller>());
    _installers.push_back(std::make_unique<CoreLoadingInstaller>(&loader));
    _installers.push_back(std::make_unique<FirebaseInstaller>(&firebase, &FirebaseConfig::Instance(), &firebaseAnalytics));
    // Three analytics managers go through this list. Firebase's and ByteBrew's are handed to their
    // own installers instead, so adding a manager means choosing one of the two routes.
    _installers.push_back(std::make_unique<AdsInstaller>(&::Ads::Data::UAEventsConfig::Instance(),
                                                         std::vector<const AnalyticsManager*>{&amplitude, &appsflyerAnalytics, &facebookAnalytics}));
    _installers.push_back(std::make_unique<Quorvane::Ads::Applovin::ApplovinAdInstaller>(&Quorvane::Ads::Applovin::ApplovinAdConfig::Instance()));
    // The SDK pointer is null when that service was not supplied. It is borrowed from _services,
    // the first member declared and therefore the last destroyed.
    _installers.push_back(std::make_unique<AppsflyerInstaller>(&appsFlyer, _services.appsFlyer.get()));
    _installers.push_back(std::make_unique<FacebookInstaller>(&facebook));
    _installers.push_back(std::make_unique<ByteBrewInstaller>(&byteBrew));
}

// Takes ownership and ignores null. An installer added after Start would be stored but not run.
void ProjectContext::AddInstaller(std::unique_ptr<Engine::Installer> installer)
{
    if (installer)
        _installers.push_back(std::move(installer));
}

void ProjectContext::Start()
{
    // Binds a service under the interface type its shared pointer names, by reference, while
    // _services keeps ownership. A missing service is skipped and its type stays unbound.
    auto bind = [this](const auto& service) {
        if (service)
            _container.Bind<typename std::decay_t<decltype(service)>::element_type>().FromInstance(*service);
    };
    // The services are bound before any installer runs, so installers and the services they create
    // can find them.
    bind(_services.firebase);
    bind(_services.firebaseAnalytics);
    bind(_services.amplitude);
    bind(_services.appsFlyer);
    bind(_services.facebook);
    bind(_services.byteBrew);
    bind(_services.reachability);
    bind(_services.ads);
    bind(_services.browser);
    // The tester's switch, for the connectivity probe and the driver.
    if (auto* network = dynamic_cast<::Platform::NetworkSwitch*>(_services.reachability.get()))
        _container.Bind<::Platform::NetworkSwitch>().FromInstance(*network);
    // All bindings are in place before the container starts, so a service from an early installer
    // can depend on one from a later installer.
    for (const auto& installer : _installers)
        _container.Install(*installer);
    // Set before the container starts, so code that runs during the start already finds this
    // container as the application's.
    Engine::DiContainer::SetApplication(&_container);
    _container.Start();
    // The rewarded-video link is made only when both the advert core and the event controller
    // resolve. The handler holds a bare controller pointer, so the subscription must end before
    // the container does, which the member order ensures.
    auto* ads = _container.TryResolve<Quorvane::Core::Ads::IAds>();
    if (auto* ua = ads ? _container.TryResolve<CustomPlugins::AdsAndAnalytics::Ads::Scripts::UAEventsController>() : nullptr)
        _rewardedVideosCounted = ads->EventRewardedVideoAdRewarded.Subscribe([ua] { ua->OnRewardedVideoAdRewarded(); });
}

} // namespace Quorvane::Core::Installers
