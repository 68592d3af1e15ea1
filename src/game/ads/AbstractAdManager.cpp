/*
 * Decides whether an advert may be shown, and turns the adapter's reports into callbacks,
 * notifications, cooldown restarts and analytics. A show request picks a cooldown, checks it and
 * the adapter's readiness, stores the placement, cooldown id and callbacks, then calls the
 * adapter's show operation. The adapter later reports back, and the report operations work from
 * that stored state, which describes one advert at a time. Initialize must have filled the
 * cooldown table first, or requests find no cooldown and fail.
 */
#include "game/ads/AbstractAdManager.h"

#include "engine/Logger.h"
#include "engine/di/DiContainer.h"
#include "engine/rx/FrameStreams.h"
#include "game/ads/AbstractAdConfig.h"
#include "game/ads/IAdsStateChecker.h"
#include "game/analytics/core/IAnalytics.h"

#include <utility>

namespace Quorvane::Core::Ads {

using Platform::Analytics::AnalyticsParameters;
using Platform::Analytics::AnalyticsType;

namespace {

// Used for log text; whatever isn't Inter reads as "Reward".
std::string_view AdTypeName(AdType type) { return type == AdType::Inter ? "Inter" : "Reward"; }

// Runs a stored callback once: it is dropped before it runs, so what it sets up anew stays.
void InvokeOnce(IAds::Callback& stored)
{
    IAds::Callback callback = std::exchange(stored, nullptr);
    if (callback)
        callback();
}

void InvokeOnce(IAds::ErrorCallback& stored, const std::string& error)
{
    IAds::ErrorCallback callback = std::exchange(stored, nullptr);
    if (callback)
        callback(error);
}

} // namespace

// The status is optional: with none bound, SendStatus keeps its Enabled default.
void AbstractAdManager::Inject(Engine::DiContainer& container)
{
    m_adsConfig = container.Resolve<AbstractAdConfig>();
    m_analytics = container.Resolve<Platform::Interfaces::IAnalytics>();
    m_adsStateChecker = container.Resolve<IAdsStateChecker>();
    if (const auto* status = container.TryResolve<AnalyticsStatus>(kSendStatusId))
        SendStatus = *status;
}

void AbstractAdManager::Initialize()
{
    // The table is filled just while empty, so a second Initialize keeps the cooldowns already
    // there. OnInitialize still runs again, and it runs without a config too.
    if (m_adsConfig && m_cooldowns.empty())
        for (const AdCooldownConfig& config : m_adsConfig->CooldownConfigs())
            if (!m_cooldowns.try_emplace(config.Id(), config).second)
                Engine::Logger::Error("Cooldown config with id " + config.Id() + " is configured twice; the first one counts");
    OnInitialize();
}

bool AbstractAdManager::IsShareAdsData() const
{
    // Awaiting counts as consent to share here, the same as Enabled.
    return SendStatus == AnalyticsStatus::Enabled || SendStatus == AnalyticsStatus::Awaiting;
}

void AbstractAdManager::TryShowRewardedVideo(Callback onClosed, Callback onFinishedSuccess, Callback onCanceled, ErrorCallback onError,
                                             const std::string& placement, const std::optional<std::string>& cooldownId)
{
    if (!m_adsStateChecker || !m_adsStateChecker->IsAdsAvailable(placement)) {
        // The guard hasn't been taken yet, so the caller's own callback is used; the wrapped one
        // below would open a guard that another request may hold.
        if (onError)
            onError("-1");
        return;
    }
    m_adsStateChecker->SetIsUnderShowing(true);

    // Whatever ends the request opens the guard again.
    IAdsStateChecker* checker = m_adsStateChecker;
    Callback closed = [onClosed = std::move(onClosed), checker] {
        if (onClosed)
            onClosed();
        checker->RewardVideoCallback();
    };
    // A video that pays out and then closes calls RewardVideoCallback twice, once from here and
    // once from the closed wrapper, so the checker must accept the repeat.
    Callback success = [onFinishedSuccess = std::move(onFinishedSuccess), checker] {
        if (onFinishedSuccess)
            onFinishedSuccess();
        checker->RewardVideoCallback();
    };
    ErrorCallback error = [onError = std::move(onError), checker](const std::string& text) {
        if (onError)
            onError(text);
        checker->RewardVideoCallback();
    };

    // A skipped video grants the reward at once, with no cooldown check or analytics, and runs the
    // callbacks in the order of a real view: success, then closed.
    if (_isSkipRewardedVideo) {
        Engine::Logger::Warning("WARNING: Rewarded ad skipped. You can disable the function in the SRDebugger.");
        success();
        closed();
        return;
    }

    AdCooldown* cooldown = GetAdCooldown(AdType::Reward, cooldownId);
    if (!cooldown) {
        // A configuration error; the caller still hears of it, and the guard opens.
        const std::string message = "Can't find cooldown config for reward video";
        Engine::Logger::Error(message);
        error(message);
        return;
    }
    if (cooldown->CooldownCompleted() && IsRewardedVideoReady()) {
        // All of this is stored before ShowRewardedVideo, because an adapter may report back from
        // inside that call. The cancel callback needs no wrapper: the close report runs the closed
        // one first, which has already opened the guard.
        m_placement = placement;
        m_currentCooldown = cooldown->Config().Id();
        m_onRewardedVideoAdClosedCommonAction = std::move(closed);
        m_onRewardedVideoAdFinishedSuccessAction = std::move(success);
        m_onRewardedVideoAdCanceledAction = std::move(onCanceled);
        m_onRewardedVideoAdErrorAction = std::move(error);
        SendEvent("ad_rewarded_start", placement);
        ShowRewardedVideo();
        return;
    }
    // A running cooldown and a video that isn't loaded look alike to the caller, who gets "-1",
    // and to analytics; the warning below marks the cooldown case in the log.
    error("-1");
    OnAdFailedEvent(kRewardedFailEvent, kRewardedNotReady, placement);
    if (!cooldown->CooldownCompleted())
        Engine::Logger::Warning("Reward video cooldown");
}

// Returns true once the advert has been handed to the adapter. A refusal returns false without
// calling onError, which is kept for a failure to show. Skipping also returns false, yet runs
// onClosed so the caller's flow goes on.
bool AbstractAdManager::ShowInterstitial(Callback onClosed, ErrorCallback onError, const std::string& placement,
                                         const std::optional<std::string>& cooldownId)
{
    if (m_adsConfig && m_adsConfig->EnabledInterNeededEvent())
        SendEvent("ad_interstitial_needed", m_placement);
    if (_isSkipInterstitial) {
        Engine::Logger::Warning("WARNING: Interstitial skipped. You can disable the function in the SRDebugger.");
        if (onClosed)
            onClosed();
        return false;
    }
    AdCooldown* cooldown = GetAdCooldown(AdType::Inter, cooldownId);
    if (!cooldown) {
        Engine::Logger::Error("Can't find cooldown config for inter ad type");
        return false;
    }
    if (!cooldown->CooldownCompleted()) {
        Engine::Logger::Info("Interstitial Cooldown");
        return false;
    }
    if (!IsInterstitialReady()) {
        Engine::Logger::Info("!IsInterstitialReady()");
        // A missing advert is reported to analytics, while a running cooldown is just logged.
        OnAdFailedEvent(kInterstitialFailEvent, kInterstitialNotReady, placement);
        return false;
    }
    m_placement = placement;
    m_currentCooldown = cooldown->Config().Id();
    m_onInterstitialAdClosedCommonAction = std::move(onClosed);
    m_onInterstitialAdErrorAction = std::move(onError);
    SendEvent("ad_interstitial_start", placement);
    OnShowInterstitial();
    return true;
}

// Returns true if the banner was shown. Otherwise it starts a load and returns false; the loaded
// report doesn't show the banner, so the caller has to ask again, for example on
// EventBannerLoaded.
bool AbstractAdManager::DisplayBanner()
{
    if (m_isBannerLoaded) {
        ShowBanner();
        return true;
    }
    LoadBanner();
    return false;
}

// Clearing means starting the cooldown over, not ending it; StopCooldown is the other operation.
// An unknown id is ignored silently here, whereas StopCooldown logs a warning.
void AbstractAdManager::ClearCooldown(const std::optional<std::string>& cooldownId)
{
    if (!cooldownId) {
        Engine::Logger::Error("Can't reset cooldown with id null");
        return;
    }
    if (const auto found = m_cooldowns.find(*cooldownId); found != m_cooldowns.end())
        found->second.StartCooldown();
}

void AbstractAdManager::ClearCooldowns(AdType type)
{
    for (auto& [id, cooldown] : m_cooldowns)
        if (cooldown.Config().AdsType() == type)
            cooldown.StartCooldown();
}

void AbstractAdManager::StopCooldown(const std::optional<std::string>& cooldownId)
{
    if (!cooldownId) {
        Engine::Logger::Error("Can't stop cooldown with id null");
        return;
    }
    const auto found = m_cooldowns.find(*cooldownId);
    if (found == m_cooldowns.end()) {
        Engine::Logger::Warning("Can't find cooldown with id " + *cooldownId);
        return;
    }
    found->second.StopCooldown();
}

void AbstractAdManager::StopCooldowns(AdType type)
{
    for (auto& [id, cooldown] : m_cooldowns)
        if (cooldown.Config().AdsType() == type)
            cooldown.StopCooldown();
}

bool AbstractAdManager::IsCooldownCompleted(const std::optional<std::string>& cooldownId) const
{
    // A null id is treated like an unknown one: both log an error and count as not completed.
    const auto found = cooldownId ? m_cooldowns.find(*cooldownId) : m_cooldowns.end();
    if (found == m_cooldowns.end()) {
        Engine::Logger::Error("Can't find cooldown config with id " + cooldownId.value_or("null"));
        return false;
    }
    return found->second.CooldownCompleted();
}

void AbstractAdManager::OnShareAdsDataValueSet(AnalyticsStatus status) { SendStatus = status; }

void AbstractAdManager::OnAdFailedEvent(const std::string& eventName, const std::string& errorCode, const std::string& placement)
{
    if (!m_analytics)
        return;
    AnalyticsParameters parameters{{"fail_reason", errorCode}};
    if (!placement.empty())
        parameters.Add("placement", placement);
    m_analytics->CustomEvent(eventName, &parameters, AnalyticsType::Default, true);
}

void AbstractAdManager::ShowRewardedVideo() { EventRewardedVideoAdRequested.Raise(); }

void AbstractAdManager::OnShowInterstitial() { EventInterstitialAdRequested.Raise(); }

void AbstractAdManager::RewardedVideoAvailabilityChangedEvent(bool isAvailable) { EventRewardedVideoAvailabilityChanged.Raise(isAvailable); }

void AbstractAdManager::RewardedVideoAdOpenedEvent()
{
    EventRewardedVideoAdStarted.Raise();
    // Forgets the previous video's reward; otherwise closing this one early would pass for a
    // rewarded view and skip the cancel steps.
    m_rewardedVideoAdRewarded = false;
}

void AbstractAdManager::RewardedVideoAdClickedEvent() { EventRewardedVideoAdClicked.Raise(); }

// Has to arrive between the opened and closed reports: opening clears the flag set here, and
// closing reads it to choose between a finished and a cancelled view.
void AbstractAdManager::RewardedVideoAdRewardedEvent()
{
    m_rewardedVideoAdRewarded = true;
    SendEvent("ad_rewarded_show", m_placement);
    InvokeOnce(m_onRewardedVideoAdFinishedSuccessAction);
    EventRewardedVideoAdRewarded.Raise();
}

void AbstractAdManager::RewardedVideoAdClosedEvent()
{
    if (m_adsConfig && m_adsConfig->ResetIntersAfterRewardVideo())
        ClearCooldowns(AdType::Inter);
    // Restarted before the callbacks run, since one that requests another advert would replace
    // m_currentCooldown.
    RestartCurrentCooldown();
    InvokeOnce(m_onRewardedVideoAdClosedCommonAction);
    EventRewardedVideoAdClosed.Raise();
    // A rewarded view ends here; the rest is for a video closed without its reward, whose caller
    // gets closed first and then cancelled.
    if (m_rewardedVideoAdRewarded)
        return;
    SendEvent("ad_rewarded_cancel", m_placement);
    InvokeOnce(m_onRewardedVideoAdCanceledAction);
    EventRewardedVideoAdCanceled.Raise();
}

// A failed show leaves the cooldown as it was and doesn't run the closed callback, so the caller
// may try again without a new wait.
void AbstractAdManager::RewardedVideoAdShowFailedEvent(const std::string& errorCode)
{
    OnAdFailedEvent(kRewardedFailEvent, errorCode, m_placement);
    InvokeOnce(m_onRewardedVideoAdErrorAction, errorCode);
    EventRewardedVideoAdShowFailed.Raise();
}

void AbstractAdManager::InterstitialAdLoadFailedEvent()
{
    EventInterstitialAdLoadFailed.Raise();
    // A failed load is retried after a delay and up to a limit, unlike a failed show or a close,
    // which load the next advert immediately.
    ReloadInterstitial();
}

void AbstractAdManager::InterstitialAdShowFailedEvent(const std::string& errorCode)
{
    OnAdFailedEvent(kInterstitialFailEvent, errorCode, m_placement);
    EventInterstitialAdShowFailed.Raise();
    InvokeOnce(m_onInterstitialAdErrorAction, errorCode);
    LoadInterstitial();
}

void AbstractAdManager::CallEventInterstitialAdShowFailed() { EventInterstitialAdShowFailed.Raise(); }

void AbstractAdManager::InterstitialAdClosedEvent()
{
    RestartCurrentCooldown();
    InvokeOnce(m_onInterstitialAdClosedCommonAction);
    SendEvent("ad_interstitial_show", m_placement);
    EventInterstitialAdClosed.Raise();
    LoadInterstitial();
}

// A loaded advert ends the run of failures, so the next failure has the full number of retries
// again.
void AbstractAdManager::InterstitialAdReadyEvent() { m_interstitialReloadAttempts = 0; }

void AbstractAdManager::InterstitialAdClickedEvent() { EventInterstitialAdClicked.Raise(); }

void AbstractAdManager::BannerAdLoadedEvent()
{
    // Set before the event, so a listener that calls DisplayBanner gets the banner shown rather
    // than a second load.
    m_isBannerLoaded = true;
    EventBannerLoaded.Raise();
}

void AbstractAdManager::BannerAdClickedEvent() { EventBannerAdClicked.Raise(); }

void AbstractAdManager::BannerAdLoadFailedEvent(const std::string&) {}

// Returns null, with the reason logged, when no single cooldown fits. With one Inter and two
// Reward cooldowns and no id, an Inter request gets its one, while a Reward request is ambiguous
// and fails. The pointer stays valid while its entry exists, as std::map doesn't move its
// elements.
AdCooldown* AbstractAdManager::GetAdCooldown(AdType type, const std::optional<std::string>& cooldownId)
{
    if (cooldownId) {
        const auto found = m_cooldowns.find(*cooldownId);
        if (found == m_cooldowns.end()) {
            Engine::Logger::Error("Can't find cooldown config with id " + *cooldownId);
            return nullptr;
        }
        if (found->second.Config().AdsType() != type) {
            Engine::Logger::Error("Cooldown config with id " + *cooldownId + " has wrong ad type");
            return nullptr;
        }
        return &found->second;
    }
    AdCooldown* only = nullptr;
    int count = 0;
    // The type test comes first, so count grows for matching entries alone and the first match is
    // the one kept.
    for (auto& [id, cooldown] : m_cooldowns)
        if (cooldown.Config().AdsType() == type && count++ == 0)
            only = &cooldown;
    if (count == 1)
        return only;
    if (count == 0)
        Engine::Logger::Error("Cooldown config with ad type " + std::string(AdTypeName(type)) + " not exist!");
    else
        Engine::Logger::Error("Unable to determine cooldown, specify param cooldownId");
    return nullptr;
}

void AbstractAdManager::RestartCurrentCooldown()
{
    if (const auto found = m_cooldowns.find(m_currentCooldown); found != m_cooldowns.end())
        found->second.StartCooldown();
}

// The count goes up when the timer fires, not when the load fails. With a limit of 2, the first
// two failures in a row each lead to a retry and the third stops.
void AbstractAdManager::ReloadInterstitial()
{
    // Without a config the limit is 0, so the check below returns before m_adsConfig is
    // dereferenced.
    const int maxAttempts = m_adsConfig ? m_adsConfig->IntersitialReloadMaxAttempts() : 0;
    if (m_interstitialReloadAttempts >= maxAttempts) {
        Engine::Logger::Info("Max interstitial reload attempts reached");
        return;
    }
    // Drops a retry still waiting, so two failures reported within one delay lead to one load and
    // add one to the count.
    m_interReload.Dispose();
    const float seconds = static_cast<float>(m_adsConfig->InterstitialReloadTimeoutSec());
    m_interReload = Engine::Rx::FrameStreams::Timer(seconds).Subscribe([this](const Engine::Rx::Unit&) {
        ++m_interstitialReloadAttempts;
        LoadInterstitial();
    });
}

void AbstractAdManager::SendEvent(const std::string& eventName, const std::string& placement)
{
    if (!m_analytics)
        return;
    AnalyticsParameters parameters;
    // An empty placement is left out rather than sent as an empty value.
    if (!placement.empty())
        parameters.Add("placement", placement);
    m_analytics->CustomEvent(eventName, &parameters, AnalyticsType::Default, true);
}

} // namespace Quorvane::Core::Ads
