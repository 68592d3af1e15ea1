/*
 * Drives banners, interstitials and rewarded videos through the mediation SDK, and turns its
 * reports into core ad events, analytics events and revenue records. Inject fills the pointers the
 * rest relies on. OnInitialize then subscribes to the reports, which has to happen before
 * InitializeSdk's report arrives, because that report starts the first loads. Failed rewarded and
 * interstitial loads come back to their load methods through back-off timers, with connectivity
 * waits in between. The pause listener is shared: showing a full-screen advert drops it, and the
 * report that the advert closed or failed to show renews it.
 */
#include "game/ads/applovin/ApplovinAdManager.h"

#include "engine/Logger.h"
#include "engine/di/DiContainer.h"
#include "engine/rx/FrameStreams.h"
#include "game/ads/applovin/ApplovinAdConfig.h"
#include "game/ads/applovin/RoasValueSender.h"
#include "game/analytics/attribution/AppsflyerInstaller.h"
#include "game/analytics/core/IAdRevenueLogger.h"
#include "game/analytics/core/IAnalytics.h"
#include "game/core/NetworkExtension.h"
#include "platform/INetworkReachability.h"
#include "platform/RuntimePlatform.h"

#include <algorithm>
#include <cmath>

namespace Quorvane::Ads::Applovin {

using ::Platform::IMaxSdk;
using Quorvane::Core::Ads::AdType;
using Quorvane::Core::Platform::Analytics::AnalyticsParameters;
using Quorvane::Core::Platform::Analytics::AnalyticsType;
using Engine::Rx::FrameStreams;

namespace {

// The SDK reports revenue in US dollars, so amounts are passed on unconverted under this one code.
constexpr const char* kCurrency = "USD";

// The static string outlives the call, so the unit id getters can return a reference even when
// there is no config to read from.
const std::string& NoUnit()
{
    static const std::string none;
    return none;
}

std::string ErrorName(const IMaxSdk::ErrorInfo& error) { return std::string(IMaxSdk::ErrorCodeName(error.code)); }

// The nine fields of an impression the in-house events carry, in the order they are sent.
AnalyticsParameters ImpressionParameters(const IMaxSdk::AdInfo& info)
{
    // The waterfall is a JSON value, so dump() turns it into one text parameter; the other fields
    // go out as the SDK gave them.
    return {{"placement", info.placement},
            {"revenue", info.revenue},
            {"creative_id", info.creativeIdentifier},
            {"network_name", info.networkName},
            {"network_placement", info.networkPlacement},
            {"ad_unit_id", info.adUnitIdentifier},
            {"ad_format", info.adFormat},
            {"revenue_precision", info.revenuePrecision},
            {"waterfall_info", info.waterfallInfo.dump()}};
}

} // namespace

void ApplovinAdManager::Inject(Engine::DiContainer& container)
{
    AbstractAdManager::Inject(container);
    AdRevenueLoggers = container.ResolveAll<Quorvane::Core::Ads::IAdRevenueLogger>();
    m_roasValueSender = container.Resolve<RoasValueSender>();
    m_sdk = container.Resolve<IMaxSdk>();
    // These two are optional. Without a reachability service each connectivity check goes to the
    // probe page, and without an attribution id m_appsflyerId keeps its initial value.
    m_reachability = container.TryResolve<::Platform::INetworkReachability>();
    if (const std::string* id = container.TryResolve<std::string>(Quorvane::Analytics::Appsflyer::AppsflyerInstaller::kAppsflyerIdName))
        m_appsflyerId = *id;
}

// Gives null when there is no config or when it is of another type, so callers test the result
// before using it.
const ApplovinAdConfig* ApplovinAdManager::Config() const { return dynamic_cast<const ApplovinAdConfig*>(m_adsConfig); }

const std::string& ApplovinAdManager::RewardedAdUnitId() const { return Config() ? Config()->RewardedAdUnitId() : NoUnit(); }
const std::string& ApplovinAdManager::InterstitialAdUnitId() const { return Config() ? Config()->InterstitialAdUnitId() : NoUnit(); }
const std::string& ApplovinAdManager::BannerAdUnitId() const { return Config() ? Config()->BannerAdUnitId() : NoUnit(); }

// ldexp(1.0, n) is 2 to the power n. Attempt 3 gives 8 seconds; attempt 9 is cut to exponent 6 and
// gives 64. The cut comes before the cast, so even a huge count fits an int.
double ApplovinAdManager::RetryDelaySeconds(std::uint32_t attempt)
{
    return std::ldexp(1.0, static_cast<int>(std::min(kMaxBackOffExponent, attempt)));
}

// The handlers capture this, so their subscriptions are kept in a member list, which is emptied
// first in case the method runs again. Without an SDK only the report subscriptions are left out.
void ApplovinAdManager::OnInitialize()
{
    if (!m_sdk) {
        Engine::Logger::Error("[ApplovinAdManager] No mediation SDK; no advert will be shown");
    } else {
        _sdkReports.clear();
        auto& reports = _sdkReports;
        reports.push_back(m_sdk->OnSdkInitializedEvent.Subscribe([this](const IMaxSdk::SdkConfiguration& configuration) {
            OnSdkInitialized(configuration);
        }));

        IMaxSdk::RewardedReports& rewarded = m_sdk->Rewarded;
        reports.push_back(rewarded.OnAdClickedEvent.Subscribe([this](const std::string&, const AdInfo* info) {
            RewardedVideoAdClickedEvent();
            OnAdClicked(info);
        }));
        reports.push_back(rewarded.OnAdDisplayedEvent.Subscribe([this](const std::string&, const AdInfo*) { RewardedVideoAdOpenedEvent(); }));
        // The close is reported before LoadRewardVideo announces that no video is available and
        // requests the next one. SubscribeToPause then brings back the listener that
        // ShowRewardedVideo disposed.
        reports.push_back(rewarded.OnAdHiddenEvent.Subscribe([this](const std::string&, const AdInfo*) {
            RewardedVideoAdClosedEvent();
            LoadRewardVideo();
            SubscribeToPause();
        }));
        reports.push_back(rewarded.OnAdReceivedRewardEvent.Subscribe(
            [this](const std::string&, const IMaxSdk::Reward&, const AdInfo*) { RewardedVideoAdRewardedEvent(); }));
        // A failed show ends the attempt just as a close does. Without renewing the listener here,
        // later trips to the background would no longer send the revenue cache.
        reports.push_back(rewarded.OnAdDisplayFailedEvent.Subscribe([this](const std::string&, const ErrorInfo& error, const AdInfo*) {
            RewardedVideoAdShowFailedEvent(ErrorName(error));
            LoadRewardVideo();
            SubscribeToPause();
        }));
        // A successful load ends the run of failures, so the next failure waits 2 seconds again
        // instead of continuing the old back-off.
        reports.push_back(rewarded.OnAdLoadedEvent.Subscribe([this](const std::string&, const AdInfo*) {
            m_rewardedAdRetryAttempt = 0;
            RewardedVideoAvailabilityChangedEvent(true);
        }));
        reports.push_back(rewarded.OnAdLoadFailedEvent.Subscribe([this](const std::string&, const ErrorInfo&) { RetryRewarded(); }));

        IMaxSdk::InterstitialReports& interstitial = m_sdk->Interstitial;
        reports.push_back(interstitial.OnAdLoadedEvent.Subscribe([this](const std::string&, const AdInfo*) {
            m_interstitialRetryAttempt = 0;
            InterstitialAdReadyEvent();
        }));
        // RetryInterstitial counts this failure against the configured limit; the rewarded
        // counterpart has no such limit.
        reports.push_back(interstitial.OnAdLoadFailedEvent.Subscribe([this](const std::string&, const ErrorInfo&) { RetryInterstitial(); }));
        reports.push_back(interstitial.OnAdDisplayFailedEvent.Subscribe([this](const std::string&, const ErrorInfo& error, const AdInfo*) {
            InterstitialAdShowFailedEvent(ErrorName(error));
            SubscribeToPause();
        }));
        reports.push_back(interstitial.OnAdClickedEvent.Subscribe([this](const std::string&, const AdInfo* info) {
            InterstitialAdClickedEvent();
            OnAdClicked(info);
        }));
        // Closing passes the event to the core and renews the pause listener. Unlike the rewarded
        // handler, it requests no new advert itself.
        reports.push_back(interstitial.OnAdHiddenEvent.Subscribe([this](const std::string&, const AdInfo*) {
            InterstitialAdClosedEvent();
            SubscribeToPause();
        }));

        IMaxSdk::BannerReports& banner = m_sdk->Banner;
        reports.push_back(banner.OnAdLoadedEvent.Subscribe([this](const std::string&, const AdInfo*) { BannerAdLoadedEvent(); }));
        reports.push_back(banner.OnAdLoadFailedEvent.Subscribe(
            [this](const std::string&, const ErrorInfo& error) { BannerAdLoadFailedEvent(ErrorName(error)); }));
        reports.push_back(banner.OnAdClickedEvent.Subscribe([this](const std::string&, const AdInfo* info) {
            BannerAdClickedEvent();
            OnAdClicked(info);
        }));

        // One handler serves all four formats, because the report carries its own ad format and
        // unit id.
        const auto revenue = [this](const std::string& unitId, const AdInfo* info) { OnAdRevenuePaidEvent(unitId, info); };
        reports.push_back(interstitial.OnAdRevenuePaidEvent.Subscribe(revenue));
        reports.push_back(rewarded.OnAdRevenuePaidEvent.Subscribe(revenue));
        reports.push_back(banner.OnAdRevenuePaidEvent.Subscribe(revenue));
        reports.push_back(m_sdk->MRec.OnAdRevenuePaidEvent.Subscribe(revenue));

        // The desktop counts as the other platform, as the per-platform keys do.
        const ApplovinAdConfig* config = Config();
        const bool sendRoas = config && (::Platform::RuntimePlatform::IsAndroid() ? config->SendAdImpressionRoasValueAndroid()
                                                                                   : config->SendAdImpressionRoasValueIOS());
        // The switches are read once here, so a later change counts only if this method runs
        // again. These handlers come on top of the revenue ones: a paid interstitial reaches both.
        // Banners join only by their own switch, and MRec impressions are not cached.
        if (sendRoas && m_roasValueSender) {
            const auto roas = [this](const std::string& unitId, const AdInfo* info) { m_roasValueSender->SendAdImpressionRoasValue(unitId, info); };
            reports.push_back(interstitial.OnAdRevenuePaidEvent.Subscribe(roas));
            reports.push_back(rewarded.OnAdRevenuePaidEvent.Subscribe(roas));
            if (config->SendAdImpressionRoasValueForBanners())
                reports.push_back(banner.OnAdRevenuePaidEvent.Subscribe(roas));
        }

        const auto review = [this](const std::string& unitId, const std::string& creativeId, const AdInfo* info) {
            OnAdReviewCreativeIdGeneratedEvent(unitId, creativeId, info);
        };
        reports.push_back(interstitial.OnAdReviewCreativeIdGeneratedEvent.Subscribe(review));
        reports.push_back(rewarded.OnAdReviewCreativeIdGeneratedEvent.Subscribe(review));
        reports.push_back(banner.OnAdReviewCreativeIdGeneratedEvent.Subscribe(review));
        reports.push_back(m_sdk->MRec.OnAdReviewCreativeIdGeneratedEvent.Subscribe(review));
    }
    SubscribeToPause();
    ClearCooldowns(AdType::Inter);
    ClearCooldowns(AdType::Reward);
}

void ApplovinAdManager::InitializeSdk()
{
    const ApplovinAdConfig* config = Config();
    if (!config || config->MaxSdkKey().empty()) {
        Engine::Logger::Warning("Applovin max sdk key is empty");
        return;
    }
    if (!m_sdk)
        return;
    // The key and user id are set before the start, so the SDK has both when it initializes. Its
    // initialized report then leads to OnSdkInitialized.
    m_sdk->SetSdkKey(config->MaxSdkKey());
    m_sdk->SetUserId(m_appsflyerId);
    m_sdk->InitializeSdk();
    if (config->VerboseLogging())
        m_sdk->SetVerboseLogging(true);
}

// The data-sharing status goes first, ahead of any load, because OnShareAdsDataValueSet forwards
// nothing until the SDK is initialized. A status set earlier therefore reaches the SDK through
// this call.
void ApplovinAdManager::OnSdkInitialized(const IMaxSdk::SdkConfiguration&)
{
    OnShareAdsDataValueSet(SendStatus);
    LoadRewardVideo();
    LoadInterstitial();
    if (m_adsConfig && m_adsConfig->EnableBannerOnStart())
        LoadBanner();
}

// The base method runs before IsShareAdsData is read. The two flags are opposites: sharing allowed
// gives consent true and do-not-sell false.
void ApplovinAdManager::OnShareAdsDataValueSet(AnalyticsStatus status)
{
    AbstractAdManager::OnShareAdsDataValueSet(status);
    if (m_sdk && m_sdk->IsInitialized()) {
        m_sdk->SetHasUserConsent(IsShareAdsData());
        m_sdk->SetDoNotSell(!IsShareAdsData());
    }
}

// Availability drops to false until the loaded report sets it to true. There is no connectivity
// wait here; a reported load failure leads to RetryRewarded, which does wait.
void ApplovinAdManager::LoadRewardVideo()
{
    RewardedVideoAvailabilityChangedEvent(false);
    if (m_sdk)
        m_sdk->LoadRewardedAd(RewardedAdUnitId());
}

// The action may run inside this call or much later, so the SDK pointer is tested when it runs,
// not beforehand.
void ApplovinAdManager::LoadInterstitial()
{
    WaitForConnectivity([this] {
        if (m_sdk)
            m_sdk->LoadInterstitial(InterstitialAdUnitId());
    });
}

// The loaded flag is cleared even when no unit is configured, in which case nothing is requested.
// A position other than Bottom places the banner at the top.
void ApplovinAdManager::LoadBanner()
{
    m_isBannerLoaded = false;
    if (BannerAdUnitId().empty())
        return;
    WaitForConnectivity([this] {
        if (!m_sdk || !m_adsConfig)
            return;
        const bool bottom = m_adsConfig->BannerPosition() == Quorvane::Core::Ads::BannerPosition::Bottom;
        m_sdk->CreateBanner(BannerAdUnitId(), bottom ? IMaxSdk::BannerPosition::BottomCenter : IMaxSdk::BannerPosition::TopCenter);
        m_sdk->SetBannerBackgroundColor(BannerAdUnitId(), Engine::Color::Clear());
    });
}

// A reported network is enough and is not probed, so the answer can arrive before this method
// returns. A report of no network is not final: the probe decides.
void ApplovinAdManager::CheckInternetConnection(std::function<void(bool)> answer)
{
    if (m_reachability && m_reachability->InternetReachability() != ::Platform::INetworkReachability::Reachability::NotReachable) {
        answer(true);
        return;
    }
    Quorvane::Core::Utils::NetworkExtension::CheckInternetConnection(std::move(answer), Quorvane::Core::Utils::NetworkExtension::GoogleUrl());
}

// The weak pointer is checked before any member is touched, because a probe's answer can arrive
// after the manager is destroyed and its _alive has expired.
void ApplovinAdManager::WaitForConnectivity(std::function<void()> then)
{
    CheckInternetConnection([this, alive = std::weak_ptr<char>(_alive), then = std::move(then)](bool online) mutable {
        if (alive.expired())
            return;
        if (online) {
            then();
            return;
        }
        // Several loads can wait at once, so each timer has its own number: an interstitial and a
        // banner started offline may take 0 and 1. Each asks again after 10000 / 1000 = 10
        // seconds.
        const int wait = _nextWait++;
        _connectivityWaits[wait] = FrameStreams::Timer(m_delayMiliseconds / 1000.0f).Subscribe([this, wait, then](const Engine::Rx::Unit&) {
            _connectivityWaits.erase(wait);
            WaitForConnectivity(then);
        });
    });
}

// The attempt is counted only once the device is online, so time spent offline does not lengthen
// the back-off. The first failure waits 2 seconds, the second 4. Disposing the old timer leaves
// one pending reload.
void ApplovinAdManager::RetryRewarded()
{
    WaitForConnectivity([this] {
        ++m_rewardedAdRetryAttempt;
        m_reloadRewardedAd.Dispose();
        m_reloadRewardedAd = FrameStreams::Timer(static_cast<float>(RetryDelaySeconds(m_rewardedAdRetryAttempt)))
                                 .Subscribe([this](const Engine::Rx::Unit&) { LoadRewardVideo(); });
    });
}

// With a limit of 3, failures one to three schedule reloads after 2, 4 and 8 seconds; the fourth
// finds the count at 3 and stops. Only a successful load resets the count. No config means a limit
// of 0, so no retry. Comparing as long long keeps a negative limit negative instead of turning it
// into a huge unsigned number.
void ApplovinAdManager::RetryInterstitial()
{
    const int maxAttempts = m_adsConfig ? m_adsConfig->IntersitialReloadMaxAttempts() : 0;
    if (static_cast<long long>(m_interstitialRetryAttempt) >= maxAttempts) {
        Engine::Logger::Info("Max interstitial reload attempts reached");
        return;
    }
    ++m_interstitialRetryAttempt;
    m_reloadInterstitial.Dispose();
    m_reloadInterstitial = FrameStreams::Timer(static_cast<float>(RetryDelaySeconds(m_interstitialRetryAttempt)))
                               .Subscribe([this](const Engine::Rx::Unit&) { LoadInterstitial(); });
}

void ApplovinAdManager::ShowRewardedVideo()
{
    AbstractAdManager::ShowRewardedVideo();
    // The pause the advert itself causes must not flush the revenue cache.
    m_pauseListener.Dispose();
    if (m_sdk)
        m_sdk->ShowRewardedAd(RewardedAdUnitId());
}

// The listener is dropped for the same reason as in ShowRewardedVideo, and before the SDK call, so
// it is gone when the advert appears.
void ApplovinAdManager::OnShowInterstitial()
{
    AbstractAdManager::OnShowInterstitial();
    m_pauseListener.Dispose();
    if (m_sdk)
        m_sdk->ShowInterstitial(InterstitialAdUnitId());
}

void ApplovinAdManager::ShowBanner()
{
    if (m_sdk)
        m_sdk->ShowBanner(BannerAdUnitId());
}

void ApplovinAdManager::HideBanner()
{
    if (m_sdk)
        m_sdk->HideBanner(BannerAdUnitId());
}

// Readiness is asked of the SDK each time rather than remembered, and is false without an SDK.
bool ApplovinAdManager::IsRewardedVideoReady() const { return m_sdk && m_sdk->IsRewardedAdReady(RewardedAdUnitId()); }

bool ApplovinAdManager::IsInterstitialReady() const { return m_sdk && m_sdk->IsInterstitialReady(InterstitialAdUnitId()); }

// Runs at initialization and after a full-screen advert ends or fails to show. Keeping the
// subscription in a member lets the show methods dispose it.
void ApplovinAdManager::SubscribeToPause()
{
    m_pauseListener = FrameStreams::EveryApplicationPause().Subscribe([this](const bool& paused) { OnApplicationPause(paused); });
}

// Only going to the background sends the cache; coming back is just logged.
void ApplovinAdManager::OnApplicationPause(bool paused)
{
    Engine::Logger::Info(std::string("ApplovinAdManager.OnApplicationPause value: ") + (paused ? "True" : "False"));
    if (paused && m_roasValueSender)
        m_roasValueSender->Send();
}

// One impression feeds two Firebase events, one in-house event and each revenue logger. The
// loggers run even without analytics, while a null report is logged and feeds none of them.
void ApplovinAdManager::OnAdRevenuePaidEvent(const std::string&, const AdInfo* info)
{
    if (!info) {
        Engine::Logger::Error("Max adInfo is null");
        return;
    }
    if (m_analytics) {
        const AnalyticsParameters impression{{"ad_platform", "AppLovin"}, {"ad_source", info->networkName},
                                             {"ad_unit_name", info->adUnitIdentifier}, {"ad_format", info->adFormat},
                                             {"value", info->revenue}, {"currency", kCurrency}};
        m_analytics->CustomEvent("ad_impression", &impression, AnalyticsType::Firebase, false);
        const AnalyticsParameters show = ImpressionParameters(*info);
        m_analytics->CustomEvent("ad_impression_show_max", &show, AnalyticsType::Inhouse, false);
    }
    const AnalyticsParameters additional{
        {"network_placement", info->networkPlacement}, {"ad_unit_id", info->adUnitIdentifier}, {"ad_format", info->adFormat}};
    for (Quorvane::Core::Ads::IAdRevenueLogger* logger : AdRevenueLoggers)
        logger->LogAdRevenue(info->networkName, info->revenue, kCurrency, &additional);
    // This repeats the value already sent as ad_impression, so adding up both events would count a
    // revenue of 0.02 as 0.04.
    if (m_analytics) {
        const AnalyticsParameters value{{"value", info->revenue}, {"currency", kCurrency}};
        m_analytics->CustomEvent("max_ad_impression", &value, AnalyticsType::Firebase, false);
    }
}

// Clicks carry the same nine fields as ad_impression_show_max, so the two in-house events can be
// compared field by field. A null report is dropped silently.
void ApplovinAdManager::OnAdClicked(const AdInfo* info)
{
    if (!info || !m_analytics)
        return;
    const AnalyticsParameters click = ImpressionParameters(*info);
    m_analytics->CustomEvent("ad_impression_click_max", &click, AnalyticsType::Inhouse, false);
}

// creative_id comes from the advert's info, while creative_adreview_id and ad_unit_adreview_id
// come from the report's own arguments. The list is written out because its order differs from
// ImpressionParameters.
void ApplovinAdManager::OnAdReviewCreativeIdGeneratedEvent(const std::string& unitId, const std::string& adReviewCreativeId, const AdInfo* info)
{
    if (!info || !m_analytics)
        return;
    const AnalyticsParameters review{{"placement", info->placement},
                                     {"revenue", info->revenue},
                                     {"creative_id", info->creativeIdentifier},
                                     {"network_name", info->networkName},
                                     {"network_placement", info->networkPlacement},
                                     {"ad_unit_id", info->adUnitIdentifier},
                                     {"ad_format", info->adFormat},
                                     {"waterfall_info", info->waterfallInfo.dump()},
                                     {"revenue_precision", info->revenuePrecision},
                                     {"creative_adreview_id", adReviewCreativeId},
                                     {"ad_unit_adreview_id", unitId}};
    m_analytics->CustomEvent("ad_review_max", &review, AnalyticsType::Inhouse, false);
}

} // namespace Quorvane::Ads::Applovin
