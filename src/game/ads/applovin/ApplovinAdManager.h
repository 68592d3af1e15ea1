#pragma once

#include "engine/di/InterfaceList.h"
#include "game/ads/AbstractAdManager.h"
#include "platform/IMaxSdk.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Platform {
class INetworkReachability;
}

namespace Quorvane::Core::Ads {
class IAdRevenueLogger;
}

namespace Quorvane::Ads::Applovin {

class ApplovinAdConfig;
class RoasValueSender;

// The ad core over the mediation SDK: it starts the SDK with the attribution
// id as user id, loads one unit per format once the device is online, retries
// failed loads with a back-off, turns the SDK's reports into the core's,
// sends the impression and revenue events and feeds the revenue cache, and
// passes the data-sharing status on to the SDK.
class ApplovinAdManager final : public Quorvane::Core::Ads::AbstractAdManager {
public:
    using Interfaces = Engine::InterfaceList<Quorvane::Core::Ads::IAds, Quorvane::Core::Ads::AbstractAdManager, Engine::IInitializable,
                                             Engine::Rx::IDisposable>;
    static constexpr int m_delayMiliseconds = 10000;
    static constexpr std::uint32_t kMaxBackOffExponent = 6;

    void Inject(Engine::DiContainer& container);

    std::string AdSystemName() const override { return "Applovin"; }
    // Starts the SDK; without an SDK key no advert is ever loaded.
    void InitializeSdk();
    void OnShareAdsDataValueSet(AnalyticsStatus status) override;
    void HideBanner() override;

    // Seconds before the next load after `attempt` failures in a row: 2, 4, ... 64, 64, ...
    static double RetryDelaySeconds(std::uint32_t attempt);

    std::uint32_t rewardedRetryAttempt() const { return m_rewardedAdRetryAttempt; }
    std::uint32_t interstitialRetryAttempt() const { return m_interstitialRetryAttempt; }

protected:
    void ShowRewardedVideo() override;
    void OnShowInterstitial() override;
    void ShowBanner() override;
    void LoadInterstitial() override;
    void LoadBanner() override;
    bool IsRewardedVideoReady() const override;
    bool IsInterstitialReady() const override;
    void OnInitialize() override;

private:
    using AdInfo = ::Platform::IMaxSdk::AdInfo;
    using ErrorInfo = ::Platform::IMaxSdk::ErrorInfo;

    void LoadRewardVideo();
    // Answers at once when the device reports a network, otherwise after asking the probe page.
    void CheckInternetConnection(std::function<void(bool)> answer);
    // Runs `then` once the device is online, asking again every m_delayMiliseconds.
    void WaitForConnectivity(std::function<void()> then);
    void RetryRewarded();
    void RetryInterstitial();
    void SubscribeToPause();

    void OnSdkInitialized(const ::Platform::IMaxSdk::SdkConfiguration& configuration);
    void OnAdRevenuePaidEvent(const std::string& unitId, const AdInfo* info);
    void OnAdClicked(const AdInfo* info);
    void OnAdReviewCreativeIdGeneratedEvent(const std::string& unitId, const std::string& adReviewCreativeId, const AdInfo* info);
    void OnApplicationPause(bool paused);

    const ApplovinAdConfig* Config() const;
    const std::string& RewardedAdUnitId() const;
    const std::string& InterstitialAdUnitId() const;
    const std::string& BannerAdUnitId() const;

    std::vector<Quorvane::Core::Ads::IAdRevenueLogger*> AdRevenueLoggers;
    RoasValueSender* m_roasValueSender = nullptr;
    ::Platform::IMaxSdk* m_sdk = nullptr;
    const ::Platform::INetworkReachability* m_reachability = nullptr;
    std::uint32_t m_rewardedAdRetryAttempt = 0;
    std::uint32_t m_interstitialRetryAttempt = 0;
    Engine::Rx::Subscription m_reloadRewardedAd;
    Engine::Rx::Subscription m_reloadInterstitial;
    Engine::Rx::Subscription m_pauseListener;
    std::string m_appsflyerId;
    std::vector<Engine::Subscription> _sdkReports;
    // The connectivity waits under way, each until it goes on.
    std::map<int, Engine::Rx::Subscription> _connectivityWaits;
    int _nextWait = 0;
    // Answers that arrive after the manager has gone find it expired.
    std::shared_ptr<char> _alive = std::make_shared<char>();
};

} // namespace Quorvane::Ads::Applovin
