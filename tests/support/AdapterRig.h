#pragma once

#include "engine/PlayerPrefs.h"
#include "engine/PreferenceStore.h"
#include "engine/Runtime.h"
#include "engine/di/DiContainer.h"
#include "game/ads/applovin/ApplovinAdConfig.h"
#include "game/ads/applovin/ApplovinAdInstaller.h"
#include "game/ads/applovin/ApplovinAdManager.h"
#include "game/ads/applovin/RoasValueSender.h"
#include "game/ads/applovin/models/RoasCacheModel.h"
#include "game/analytics/attribution/AppsflyerInstaller.h"
#include "game/analytics/core/IAdRevenueLogger.h"
#include "game/wiring/CoreInstaller.h"
#include "support/FakeMaxSdk.h"
#include "support/FakeNetworkReachability.h"
#include "support/FrameLoop.h"
#include "support/LogCapture.h"
#include "support/RecordingAnalytics.h"

#include <memory>
#include <string>
#include <vector>

// Told about every paid impression, it keeps them.
class RecordingRevenueLogger final : public Quorvane::Core::Ads::IAdRevenueLogger {
public:
    struct Revenue {
        std::string network;
        double revenue;
        std::string currency;
        Quorvane::Core::Platform::Analytics::AnalyticsParameters additional;
    };
    void LogAdRevenue(const std::string& monetizationNetworkName, double revenue, const std::string& currency,
                      const Quorvane::Core::Platform::Analytics::AnalyticsParameters* additionalParams) override
    {
        // The parameters come by pointer and may be null. They are copied, null becoming an empty
        // set, so a record stays readable after the caller's object has gone.
        revenues.push_back({monetizationNetworkName, revenue, currency, additionalParams ? *additionalParams : decltype(Revenue::additional){}});
    }
    std::vector<Revenue> revenues;
};

// The mediation adapter as its installer binds it, over a fake SDK, a network
// the test switches, recorded analytics and revenue, an in-memory preference
// store and a simulated clock. The store outlives the rig when given, so a
// second rig is the next launch.
class AdapterRig {
public:
    using Json = nlohmann::json;

    // The packaged shape of the adapter's settings; `overrides` replaces fields.
    static Json Settings(Json overrides = Json::object())
    {
        Json settings = {{"m_cooldownConfigs",
                          {{{"m_id", "inter"}, {"m_adsType", 0}, {"m_cooldown", 30}}, {{"m_id", "reward"}, {"m_adsType", 1}, {"m_cooldown", 0}}}},
                         {"m_enableBannerOnStart", true},
                         {"m_keys",
                          {{"m_maxSdkKey", "sdk-key"},
                           {"m_bannerAdUnitId", {{"m_androidKey", "banner-a"}, {"m_iosKey", "banner"}}},
                           {"m_interstitialAdUnitId", {{"m_androidKey", "inter-a"}, {"m_iosKey", "inter"}}},
                           {"m_rewardedlAdUnitId", {{"m_androidKey", "rewarded-a"}, {"m_iosKey", "rewarded"}}}}},
                         {"m_adImpressionRoasValueCacheCount", 20}};
        // Only top-level keys are merged: overriding m_keys with just an m_maxSdkKey drops the
        // three ad unit ids, so a nested block has to be given whole.
        settings.update(overrides);
        return settings;
    }

    // Over `store` when given (a launch after another), else over the runtime's own.
    explicit AdapterRig(const Json& settings = Settings(), std::shared_ptr<Engine::PreferenceStore> store = nullptr,
                        bool withRevenueLogger = true)
    {
        if (store)
            Engine::PlayerPrefs::Use(runtime, std::move(store));
        config = settings.get<Quorvane::Ads::Applovin::ApplovinAdConfig>();
        container.Install(core);
        container.Bind<Quorvane::Core::Platform::Interfaces::IAnalytics>().FromInstance(analytics);
        container.Bind<Platform::IMaxSdk>().FromInstance(sdk);
        container.Bind<Platform::INetworkReachability>().FromInstance(reachability);
        if (withRevenueLogger)
            container.Bind<Quorvane::Core::Ads::IAdRevenueLogger>().FromInstance(logger);
        container.Bind<std::string>().WithId(Quorvane::Analytics::Appsflyer::AppsflyerInstaller::kAppsflyerIdName).FromValue(std::string("af-id"));
        Quorvane::Ads::Applovin::ApplovinAdInstaller installer(&config);
        container.Install(installer);
        container.Start();
        ads = container.Resolve<Quorvane::Ads::Applovin::ApplovinAdManager>();
        cache = container.Resolve<Quorvane::Ads::Applovin::Models::RoasCacheModel>();
        cache->Load();
    }

    // The SDK answers its start: consent, then the loads.
    void SdkInitialized()
    {
        // Set before the event is raised, so a handler that checks the flag already finds the SDK
        // started.
        sdk.initialized = true;
        sdk.OnSdkInitializedEvent.Raise(Platform::IMaxSdk::SdkConfiguration{true, "US"});
    }

    void Pass(double seconds) { frames.Advance(seconds); }
    // Seconds until the SDK is next asked for `call`, within `limit`; -1 when it is not.
    double SecondsUntil(const std::string& call, double limit)
    {
        const int before = sdk.Count(call);
        // The count is checked before each frame, and 1e-9 absorbs the rounding of repeated
        // additions. With a limit of two frames it checks after 0, 1 and 2 frames; a miss still
        // runs a third, so the clock ends one frame past the limit.
        for (double waited = 0; waited <= limit + 1e-9; waited += FrameLoop::kFrameSeconds) {
            if (sdk.Count(call) > before)
                return waited;
            frames.Frame();
        }
        return -1;
    }

    // An impression of `format` as the SDK describes it.
    static Platform::IMaxSdk::AdInfo Impression(const std::string& unit, const std::string& format, double revenue)
    {
        return {unit, format, "House", "house_hints", "", "hints-1", revenue, "publisher_defined", Json{{"name", "House"}}};
    }

    Engine::Runtime runtime;
    FrameLoop frames{runtime};
    LogCapture log;
    RecordingAnalytics analytics;
    FakeMaxSdk sdk;
    FakeNetworkReachability reachability;
    RecordingRevenueLogger logger;
    Quorvane::Core::Installers::CoreInstaller core;
    Quorvane::Ads::Applovin::ApplovinAdConfig config;
    // Declared after the fakes, core and config it is given, so it is destroyed before them.
    Engine::DiContainer container;
    Quorvane::Ads::Applovin::ApplovinAdManager* ads = nullptr;
    Quorvane::Ads::Applovin::Models::RoasCacheModel* cache = nullptr;
};
