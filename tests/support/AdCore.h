#pragma once

#include "engine/Runtime.h"
#include "engine/di/DiContainer.h"
#include "game/ads/AbstractAdConfig.h"
#include "game/ads/AbstractAdManager.h"
#include "game/ads/AdsStateChecker.h"
#include "game/wiring/CoreInstaller.h"
#include "support/FakeNetworkReachability.h"
#include "support/FrameLoop.h"
#include "support/LogCapture.h"
#include "support/RecordingAnalytics.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

// An adapter of the ad core that shows nothing: the test says what is loaded,
// reads what the core asked of it, and makes the reports an SDK would.
class ScriptedAds final : public Quorvane::Core::Ads::AbstractAdManager {
public:
    using Interfaces = Engine::InterfaceList<Quorvane::Core::Ads::IAds, Quorvane::Core::Ads::AbstractAdManager, Engine::IInitializable>;

    std::string AdSystemName() const override { return "Scripted"; }
    void HideBanner() override { calls.push_back("HideBanner"); }

    using AbstractAdManager::BannerAdLoadedEvent;
    using AbstractAdManager::InterstitialAdClosedEvent;
    using AbstractAdManager::InterstitialAdLoadFailedEvent;
    using AbstractAdManager::InterstitialAdReadyEvent;
    using AbstractAdManager::InterstitialAdShowFailedEvent;
    using AbstractAdManager::RewardedVideoAdClosedEvent;
    using AbstractAdManager::RewardedVideoAdOpenedEvent;
    using AbstractAdManager::RewardedVideoAdRewardedEvent;
    using AbstractAdManager::RewardedVideoAdShowFailedEvent;

    bool rewardedReady = true;
    bool interstitialReady = true;
    // As the real adapter does when it has started its SDK.
    bool restartCooldownsOnInitialize = true;
    std::vector<std::string> calls;

protected:
    void ShowRewardedVideo() override
    {
        AbstractAdManager::ShowRewardedVideo();
        calls.push_back("ShowRewardedVideo");
    }
    void OnShowInterstitial() override
    {
        AbstractAdManager::OnShowInterstitial();
        calls.push_back("OnShowInterstitial");
    }
    void ShowBanner() override { calls.push_back("ShowBanner"); }
    void LoadInterstitial() override { calls.push_back("LoadInterstitial"); }
    void LoadBanner() override { calls.push_back("LoadBanner"); }
    bool IsRewardedVideoReady() const override { return rewardedReady; }
    bool IsInterstitialReady() const override { return interstitialReady; }
    void OnInitialize() override
    {
        if (!restartCooldownsOnInitialize)
            return;
        ClearCooldowns(Quorvane::Core::Ads::AdType::Inter);
        ClearCooldowns(Quorvane::Core::Ads::AdType::Reward);
    }
};

// The ad core with its rewarded guard through the container, over a scripted
// adapter and recorded analytics, on a simulated clock of its own.
class AdCore {
public:
    // An inter cooldown of 30 s and a reward one of 0, unless `config` says otherwise.
    static nlohmann::json Settings(nlohmann::json config = nlohmann::json::object())
    {
        nlohmann::json settings = {{"m_cooldownConfigs",
                                    {{{"m_id", "inter"}, {"m_adsType", 0}, {"m_cooldown", 30}},
                                     {{"m_id", "reward"}, {"m_adsType", 1}, {"m_cooldown", 0}}}}};
        settings.update(config);
        return settings;
    }

    explicit AdCore(const nlohmann::json& settings = Settings(), bool restartCooldowns = true)
    {
        config = settings.get<Quorvane::Core::Ads::AbstractAdConfig>();
        container.Install(core);
        container.Bind<Quorvane::Core::Ads::AbstractAdConfig>().FromInstance(config);
        container.Bind<Quorvane::Core::Platform::Interfaces::IAnalytics>().FromInstance(analytics);
        container.Bind<Platform::INetworkReachability>().FromInstance(network);
        container.BindInterfacesAndSelfTo<ScriptedAds>().AsSingle();
        // Before Initialize: the container initialises everything it holds when it starts.
        ads = container.Resolve<ScriptedAds>();
        ads->restartCooldownsOnInitialize = restartCooldowns;
        container.Start();
    }

    // Frames of a quarter second at most (longer ones are clipped), the last
    // one shorter: a moment such as 0.5 s later is hit exactly.
    void Pass(double seconds)
    {
        for (; seconds > 0.25; seconds -= 0.25)
            frames.Frame(0.25);
        frames.Frame(seconds);
    }

    // A rewarded request whose callbacks write into the transcript.
    void RequestRewarded(const std::string& placement = "FreeHint")
    {
        ads->TryShowRewardedVideo([this] { transcript.push_back("closed"); }, [this] { transcript.push_back("success"); },
                                  [this] { transcript.push_back("canceled"); },
                                  [this](const std::string& error) { transcript.push_back("error " + error); }, placement, std::nullopt);
    }
    bool RequestInterstitial(const std::string& placement = "GameStart", std::optional<std::string> cooldownId = std::nullopt)
    {
        return ads->ShowInterstitial([this] { transcript.push_back("closed"); },
                                     [this](const std::string& error) { transcript.push_back("error " + error); }, placement,
                                     cooldownId);
    }
    // The core's notifications, in the transcript too.
    void ListenToTheCore()
    {
        const auto note = [this](const char* what) { return [this, what] { transcript.push_back(what); }; };
        kept.push_back(ads->EventRewardedVideoAdRequested.Subscribe(note("EventRewardedVideoAdRequested")));
        kept.push_back(ads->EventRewardedVideoAdStarted.Subscribe(note("EventRewardedVideoAdStarted")));
        kept.push_back(ads->EventRewardedVideoAdRewarded.Subscribe(note("EventRewardedVideoAdRewarded")));
        kept.push_back(ads->EventRewardedVideoAdClosed.Subscribe(note("EventRewardedVideoAdClosed")));
        kept.push_back(ads->EventRewardedVideoAdCanceled.Subscribe(note("EventRewardedVideoAdCanceled")));
        kept.push_back(ads->EventRewardedVideoAdShowFailed.Subscribe(note("EventRewardedVideoAdShowFailed")));
        kept.push_back(ads->EventInterstitialAdRequested.Subscribe(note("EventInterstitialAdRequested")));
        kept.push_back(ads->EventInterstitialAdClosed.Subscribe(note("EventInterstitialAdClosed")));
        kept.push_back(ads->EventInterstitialAdShowFailed.Subscribe(note("EventInterstitialAdShowFailed")));
        kept.push_back(ads->EventInterstitialAdLoadFailed.Subscribe(note("EventInterstitialAdLoadFailed")));
        kept.push_back(ads->EventBannerLoaded.Subscribe(note("EventBannerLoaded")));
    }
    // Each event as it was handed over: its name, then "key=value" for each parameter.
    std::vector<std::string> Events() const
    {
        std::vector<std::string> events;
        for (const auto& sent : analytics.sent) {
            std::string text = sent.name;
            for (const auto& [key, value] : sent.parameters)
                text += " " + key + "=" + value.ToString();
            events.push_back(text);
        }
        return events;
    }
    Quorvane::Core::Ads::AdsStateChecker& checker() { return *container.Resolve<Quorvane::Core::Ads::AdsStateChecker>(); }
    long Calls(const std::string& call) const { return std::count(ads->calls.begin(), ads->calls.end(), call); }

    Engine::Runtime runtime;
    FrameLoop frames{runtime};
    LogCapture log;
    RecordingAnalytics analytics;
    FakeNetworkReachability network;
    Quorvane::Core::Installers::CoreInstaller core;
    Quorvane::Core::Ads::AbstractAdConfig config;
    Engine::DiContainer container;
    ScriptedAds* ads = nullptr;
    std::vector<std::string> transcript;
    std::vector<Engine::Subscription> kept;
};
