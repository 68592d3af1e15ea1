/*
 * Stands between the game and the ad core: it decides whether an interstitial, rewarded video or
 * banner may show, puts the canvas cover up and passes the request on. Initialize has to find the
 * ad core first; until then requests are refused. The core's close, cancel and error callbacks end
 * in ProcessFullscreenClose, which restarts the cooldown clock, lowers the cover and tells
 * listeners. Rewards are only counted when earned, and Update pays them once no full-screen cover
 * is up. Update also runs the cooldown and idle timers; idling or returning from the background
 * can start an interstitial.
 */
#include "game/ads/AdsManager.h"

#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/di/DiContainer.h"
#include "engine/templates/TemplateLibrary.h"
#include "game/ads/AbstractAdConfig.h"
#include "game/ads/CanvasAdsController.h"
#include "game/ads/IAds.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/device/DeviceInfo.h"
#include "game/ui/log/Log.h"
#include "platform/INetworkReachability.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

using Quorvane::Core::Ads::IAds;

std::string_view NameOf(StatusCode status)
{
    switch (status) {
    case StatusCode::Success: return "Success";
    case StatusCode::Canceled: return "Canceled";
    case StatusCode::NoInternet: return "NoInternet";
    case StatusCode::NotInitialized: return "NotInitialized";
    case StatusCode::NotAvailable: return "NotAvailable";
    case StatusCode::UndefinedError: return "UndefinedError";
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new status lacks a name.
    return "UndefinedError";
}

} // namespace

void AdsManager::DebugLog(std::string_view message) { Log::Green("[AdsManager] " + std::string(message)); }

bool AdsManager::isTablet() { return DeviceInfo::isTablet(); }

// The banner's share of the screen height, from 50 density-independent units on a phone or 90 on a
// tablet. At density 3 on a screen 2400 pixels high, a phone gets 50 * 3 / 2400 = 0.0625. An
// unknown height gives 0 instead of a division by zero.
float AdsManager::bannerHeightFactor()
{
    const float height = DeviceInfo::screenSize().y;
    if (height <= 0.0f)
        return 0.0f;
    return (isTablet() ? 90.0f : 50.0f) * DeviceInfo::density() / height;
}

// The bound ad config decides; the packaged settings serve only when there is no container or no
// such config. The two BannerPosition enums are separate types, so the value is translated, and
// whatever is not Top becomes Bottom.
BannerPosition AdsManager::bannerPosition()
{
    using Quorvane::Core::Ads::AbstractAdConfig;
    Engine::DiContainer* container = Engine::DiContainer::Application();
    const AbstractAdConfig* network = container ? container->TryResolve<AbstractAdConfig>() : nullptr;
    if (!network)
        return AdsManagerSettings::bannerPosition();
    return network->BannerPosition() == Quorvane::Core::Ads::BannerPosition::Top ? BannerPosition::Top : BannerPosition::Bottom;
}

// Asks the canvas cover, not the ad core, so the answer is false while no canvas exists.
bool AdsManager::isFullScreenAdsShowing() const { return _canvasAdsController && _canvasAdsController->isFullScreenAdsShowing(); }

bool AdsManager::isRewardedVideoAvailable() const { return _ads && _ads->IsRewardedVideoAvailable(); }

bool AdsManager::isInterstitialAvailable() const { return _ads && _ads->IsInterstitialAvailable(); }

// _closeFullscreenAdTime counts up from the last close. With a cooldown of 60 and 45 counted, 15
// seconds are left; the clamp is needed because the count keeps growing after the cooldown has
// passed.
float AdsManager::interstitialCooldownLeft() const
{
    return std::max(0.0f, AdsManagerSettings::interstitialCooldown() - _closeFullscreenAdTime);
}

// Repeated calls do nothing, but one that found no ad core leaves _isInitialized false, so a later
// call may try again. The cooldown count is started part-way: with a normal cooldown of 60 and a
// first one of 20 it begins at 40, leaving 20 to wait. A first cooldown of 90 begins it at -30,
// which gives 90.
void AdsManager::Initialize(AdsType types, IsInterstitialsEnabledDelegate isInterstitialsEnabledCallback,
                            IsBannersEnabledDelegate isBannersEnabledCallback)
{
    if (_isInitialized || _isInitializationInProgress)
        return;
    Engine::DiContainer* container = Engine::DiContainer::Application();
    _ads = container ? container->TryResolve<IAds>() : nullptr;
    if (!_ads) {
        // Without the ad core there is nothing to show: every request stays refused.
        DebugLog("Initialize: no ad core is bound, adverts stay off");
        return;
    }
    _reachability = container->TryResolve<Platform::INetworkReachability>();
    _subscriptions.push_back(_ads->EventBannerLoaded.Subscribe([this] { ShowBanner(); }));
    DebugLog("Initialize, isTablet: " + std::string(isTablet() ? "True" : "False"));

    _enabledAdsTypes = types;
    // The debug menu's switch outlives the run that set it.
    if (Engine::PlayerPrefs::GetInt(kAdsDisabledKey, 0) == 1) {
        DebugLog("Interstitials and the banner are removed by the debug switch");
        _enabledAdsTypes = Without(_enabledAdsTypes, kRemovedByDebugSwitch);
    }
    _isInitialized = true;
    _isInitializationInProgress = true;
    _isInterstitialsEnabledCallback = std::move(isInterstitialsEnabledCallback);
    _isBannersEnabledCallback = std::move(isBannersEnabledCallback);
    _appIdleTime = 0.0f;
    // Starts the game clock measurement here, so the first Update does not count the time before
    // initialization.
    _lastUpdateTime = Engine::Time::time();
    _bannerRoomAt = bannerPosition();
    // Update puts itself to sleep while uninitialized, so the timers need this to start running.
    WakeUp();
    // The first interstitial may come once the first cooldown has passed.
    _closeFullscreenAdTime = AdsManagerSettings::interstitialCooldown() - AdsManagerSettings::firstInterstitialCooldown();
    _appDeactivationTimestamp = Engine::Time::realtimeSinceStartup();
    _subscriptions.push_back(CanvasAdsController::OnClosedManually.Subscribe([this](AdsType type) { CanvasAdsController_OnClosedManually(type); }));

    // Has to come before the banner is set up below, because showing the banner draws on the
    // canvas.
    MakeCanvas();

    DebugLog("ProcessInitialization success: True");
    _isInitializationInProgress = false;
    if (HasAdsType(_enabledAdsTypes, AdsType::Banner))
        InitializeBanner();
}

// Leaves _canvasAdsController null when the template cannot be made, which is why its users test
// it. The generation is recorded either way, for Canvas to compare with later.
void AdsManager::MakeCanvas()
{
    // Under this object, so the layer goes with the manager.
    Engine::TemplateLibrary& templates = Engine::TemplateLibrary::Current();
    _canvasAdsController = templates.Instantiate<CanvasAdsController>(AdsManagerSettings::canvasAdsController(), &gameObject());
    _canvasGeneration = templates.generation();
    if (_canvasAdsController)
        _canvasAdsController->Initialize(bannerHeightFactor());
    else
        Log::Error("[AdsManager] the ad canvas '" + AdsManagerSettings::canvasAdsController() + "' could not be made; adverts show uncovered");
}

// For code about to show something: it may replace the canvas, so a pointer kept from before the
// call can be stale. Hiding code reads _canvasAdsController directly and so never builds a new
// canvas just to hide it.
CanvasAdsController* AdsManager::Canvas()
{
    // Made before the look changed: made again in the new one (never while it covers an advert).
    if (_canvasAdsController && _canvasGeneration != Engine::TemplateLibrary::Current().generation() && !isFullScreenAdsShowing()) {
        Engine::Runtime::Current().Destroy(_canvasAdsController->gameObject());
        MakeCanvas();
    }
    return _canvasAdsController;
}

void AdsManager::EnableAdsTypes(AdsType types) { SwitchAdsTypes("EnablePopupAds: ", types, true); }

void AdsManager::DisableAdsTypes(AdsType types) { SwitchAdsTypes("DisableAdsTypes: ", types, false); }

// The banner follows the resulting set, not the types passed in. Enabling interstitials while the
// banner type is already on shows the banner again; disabling interstitials leaves it alone.
void AdsManager::SwitchAdsTypes(std::string_view what, AdsType types, bool on)
{
    DebugLog(std::string(what) + NamesOf(types));
    if (!_isInitialized) {
        DebugLog("AdsManager is NOT initialized");
        return;
    }
    _enabledAdsTypes = on ? _enabledAdsTypes | types : Without(_enabledAdsTypes, types);
    const bool banner = HasAdsType(_enabledAdsTypes, AdsType::Banner);
    if (on && banner)
        InitializeBanner();
    else if (!on && !banner)
        RemoveBanner();
}

void AdsManager::InitializeBanner()
{
    if (!_isBannerAdsInitialized) {
        DebugLog("InitializeBanner, bannerPosition: " + std::string(bannerPosition() == BannerPosition::Top ? "Top" : "Bottom"));
        // Set before ShowBanner, which refuses while this flag is false.
        _isBannerAdsInitialized = true;
    }
    ShowBanner();
}

void AdsManager::RemoveBanner()
{
    if (!_isBannerAdsInitialized)
        return;
    DebugLog("RemoveBanner");
    // Hidden while the flag is still set, since HideBanner does nothing once it is cleared.
    HideBanner();
    _isBannerAdsInitialized = false;
}

// Also the null guard for _ads: initialization completes only with an ad core, so callers may use
// the pointer after this returns true.
bool AdsManager::BannerSwitchedOn() const
{
    if (!_isInitialized) {
        DebugLog("AdsManager is NOT initialized");
        return false;
    }
    if (!_isBannerAdsInitialized) {
        DebugLog("Banner is NOT initialized");
        return false;
    }
    return true;
}

// Runs both on request and when the core reports a loaded banner, so the game's callback is asked
// each time. No callback means banners are allowed.
void AdsManager::ShowBanner()
{
    DebugLog("SHOW BANNER");
    if (!BannerSwitchedOn())
        return;
    if (_isBannersEnabledCallback && !_isBannersEnabledCallback()) {
        DebugLog("Popup ads is NOT Enabled");
        return;
    }
    DisplayBanner();
}

// Unlike ShowBanner, does not ask the game's banner callback.
void AdsManager::ReshowBanner()
{
    DebugLog("RESHOW BANNER");
    if (BannerSwitchedOn())
        DisplayBanner();
}

void AdsManager::DisplayBanner()
{
    // A banner request during a full-screen advert is dropped, not queued.
    if (isFullScreenAdsShowing()) {
        DebugLog("Fullscreen ad is active");
        return;
    }
    // Remote values may have moved the banner since the screens were laid out.
    const BannerPosition position = bannerPosition();
    if (position != _bannerRoomAt) {
        // Stored before the event is raised, so a listener that shows the banner again does not
        // set off the same event in a loop.
        _bannerRoomAt = position;
        OnBannerPositionChanged.Raise();
    }
    if (CanvasAdsController* canvas = Canvas())
        canvas->ShowBanner(position);
    // A banner still loading comes through EventBannerLoaded, and so back to ShowBanner.
    if (_ads->IsBannerLoaded())
        _ads->DisplayBanner();
}

bool AdsManager::bannerShown() const
{
    return _canvasAdsController && (_canvasAdsController->bannerTopShown() || _canvasAdsController->bannerBottomShown());
}

void AdsManager::HideBanner()
{
    DebugLog("HIDE BANNER");
    if (!BannerSwitchedOn())
        return;
    if (_canvasAdsController)
        _canvasAdsController->HideBanner();
    _ads->HideBanner();
}

// Checks run in order and the first refusal decides the status; only a missing initialization is
// reported as NotInitialized. The core is asked for a ready advert last, after the game's own
// rules have agreed.
StatusCode AdsManager::TryToShowInterstitial(InterstitialPlacement placement)
{
    DebugLog("SHOW INTERSTITIAL adsPlacement: " + std::string(NameOf(placement)));
    if (!_isInitialized) {
        DebugLog("AdsManager is NOT initialized");
        return StatusCode::NotInitialized;
    }
    if (!HasAdsType(_enabledAdsTypes, AdsType::Interstitial)) {
        DebugLog("Interstitials are NOT enabled");
        return StatusCode::NotAvailable;
    }
    if (_isInterstitialsEnabledCallback && !_isInterstitialsEnabledCallback()) {
        DebugLog("Popup ads is NOT Enabled");
        return StatusCode::NotAvailable;
    }
    if (isFullScreenAdsShowing()) {
        DebugLog("Fullscreen ad is active");
        return StatusCode::NotAvailable;
    }
    if (_closeFullscreenAdTime < AdsManagerSettings::interstitialCooldown()) {
        DebugLog("Skip Interstitial by cooldown: " + std::to_string(_closeFullscreenAdTime));
        return StatusCode::NotAvailable;
    }
    if (!IsInterstitialEnabled(placement)) {
        DebugLog("AdsPlacement is NOT enabled");
        return StatusCode::NotAvailable;
    }
    if (!_ads->IsInterstitialAvailable()) {
        DebugLog("Interstitial is NOT available");
        return StatusCode::NotAvailable;
    }
    // Kept in a member because the close callback reports it to analytics, possibly long after
    // this call has returned.
    _interstitialPlacement = placement;
    // The core may still refuse (its own cooldown); then the cover is gone already.
    return ShowInterstitial(placement) ? StatusCode::Success : StatusCode::NotAvailable;
}

// Default is allowed whatever the settings say; other placements must be on the configured list,
// so an empty list leaves only Default.
bool AdsManager::IsInterstitialEnabled(InterstitialPlacement placement) const
{
    if (placement == InterstitialPlacement::Default)
        return true;
    const std::vector<InterstitialPlacement> valid = AdsManagerSettings::ValidInterstitialPlacementsList();
    return std::find(valid.begin(), valid.end(), placement) != valid.end();
}

bool AdsManager::ShowInterstitial(InterstitialPlacement placement)
{
    DebugLog("ShowInterstitial");
    const std::string name(NameOf(placement));
    if (CanvasAdsController* canvas = Canvas())
        canvas->ShowInterstitial(name);
    OnFullscreenAdStarted.Raise(AdsType::Interstitial);
    // The core may run the error callback before its call returns. Comparing this count afterwards
    // tells whether a close was already handled: if it went from 4 to 5, the cover is down and
    // listeners have been told.
    const int closes = _fullscreenCloses;
    const bool shown = _ads->ShowInterstitial(
        [this] {
            DebugLog("Qor_Inter_OnAdClosedEvent");
            ReportVideoAdsWatch("interstitial", NameOf(_interstitialPlacement), "not_available");
            ProcessFullscreenClose(AdsType::Interstitial, StatusCode::Success);
        },
        [this](const std::string& error) {
            DebugLog("Qor_Inter_OnAdErrorEvent: " + error);
            // A failed advert restarts the cooldown too, as the shared close path sets the count
            // to zero.
            ProcessFullscreenClose(AdsType::Interstitial, StatusCode::UndefinedError);
        },
        name, std::nullopt);
    if (shown) {
        ProcessFullscreenShow(AdsType::Interstitial);
        return true;
    }
    // Refused outright: no advert will come to close the cover, and none was seen.
    if (_fullscreenCloses == closes) {
        if (_canvasAdsController)
            _canvasAdsController->HideFullscreenAd();
        // Pairs with the started event raised above. The cooldown count is left as it was, so a
        // refusal does not cost another wait.
        OnFullscreenAdFinished.Raise(AdsType::Interstitial);
    }
    return false;
}

// Success means the request was not refused at once, not that a reward was earned; that arrives
// later through the callback, which is dropped on cancel or error.
StatusCode AdsManager::TryToShowRewardedVideo(RewardedPlacement placement, RewardReceived rewardReceivedCallback)
{
    DebugLog("SHOW REWARDED VIDEO placement: " + std::string(NameOf(placement)));
    if (!_isInitialized) {
        DebugLog("AdsManager is NOT initialized");
        return StatusCode::NotInitialized;
    }
    // Without a reachability service this check is skipped and the request goes on.
    if (_reachability && _reachability->InternetReachability() == Platform::INetworkReachability::Reachability::NotReachable) {
        DebugLog("NO internet connection");
        return StatusCode::NoInternet;
    }
    // Readiness matters only when rewarded videos are preloaded; otherwise the core is asked to
    // show one regardless.
    if (!IsRewardedEnabled(placement) || (AdsManagerSettings::preloadRewardedVideo() && !_ads->IsRewardedVideoAvailable())) {
        DebugLog("Rewarded video is NOT available");
        return StatusCode::NotAvailable;
    }
    // These are set before the show call because the core's callbacks, which use them, may run
    // inside it.
    _rewardReceived = false;
    _rewardedPlacement = placement;
    _rewardReceivedCallback = std::move(rewardReceivedCallback);
    const int closes = _fullscreenCloses;
    // A close during this call moves the counter. Only one with UndefinedError counts as a
    // refusal, so an immediate cancel still returns Success.
    ShowRewardedVideo();
    // Refused at once by the core (its guard, its cooldown): the cover is gone already.
    const bool refused = _fullscreenCloses != closes && _lastCloseStatus == StatusCode::UndefinedError;
    return refused ? StatusCode::NotAvailable : StatusCode::Success;
}

// Only FreeCoins has a wait of its own, measured in real time from the last payout. With a
// cooldown of 300 and a payout at 100, a request at 350 is refused and one at 400 is accepted.
bool AdsManager::IsRewardedEnabled(RewardedPlacement placement) const
{
    if (placement != RewardedPlacement::FreeCoins)
        return true;
    return Engine::Time::realtimeSinceStartup() - _rewardFreeCoinsEarningTime >= AdsManagerSettings::rewardedFreeCoinsCooldown();
}

void AdsManager::ShowRewardedVideo()
{
    DebugLog("ShowRewardedVideo");
    if (CanvasAdsController* canvas = Canvas())
        canvas->ShowRewarded();
    OnFullscreenAdStarted.Raise(AdsType::Rewarded);
    // Done before the request, as TryShowRewardedVideo returns nothing that could confirm a start.
    ProcessFullscreenShow(AdsType::Rewarded);
    _ads->TryShowRewardedVideo(
        [this] {
            DebugLog("Qor_Rewarded_OnAdClosedEvent");
            _rewardReceived = false;
            ProcessFullscreenClose(AdsType::Rewarded, StatusCode::Success);
        },
        [this] {
            DebugLog("Qor_Rewarded_OnAdReceivedRewardEvent");
            _rewardReceived = true;
            ReportVideoAdsWatch("rewarded", NameOf(_rewardedPlacement), "watched");
            // Only counted here, since the advert may still cover the game; Update runs the
            // callback later. The count also survives the close callback clearing _rewardReceived.
            ++_pendingRewards;
        },
        [this] {
            DebugLog("Qor_Rewarded_OnAdCanceledEvent");
            // Cleared before the close is processed, because listeners told there may request a
            // new video with a callback of its own.
            _rewardReceivedCallback = nullptr;
            _rewardReceived = false;
            ReportVideoAdsWatch("rewarded", NameOf(_rewardedPlacement), "canceled");
            ProcessFullscreenClose(AdsType::Rewarded, StatusCode::Canceled);
        },
        [this](const std::string& error) {
            DebugLog("Qor_Rewarded_OnAdErrorEvent: " + error);
            _rewardReceived = false;
            _rewardReceivedCallback = nullptr;
            ProcessFullscreenClose(AdsType::Rewarded, StatusCode::UndefinedError);
        },
        std::string(NameOf(_rewardedPlacement)), std::nullopt);
}

void AdsManager::ReportVideoAdsWatch(const char* type, std::string_view placement, const char* result) const
{
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->LogVideoAdsWatch(type, std::string(placement), result);
}

void AdsManager::ProcessFullscreenShow(AdsType type)
{
    DebugLog("ProcessFullscreenShow adsType: " + std::string(NameOf(type)));
    if (_canvasAdsController)
        _canvasAdsController->HideSpinner();
}

// Shared by both full-screen kinds and by success, cancel and error alike. The counter and status
// are updated before listeners run, and the cover is told to hide before the finished event is
// raised.
void AdsManager::ProcessFullscreenClose(AdsType type, StatusCode status)
{
    DebugLog("ProcessFullscreenClose adsType: " + std::string(NameOf(type)) + ", statusCode: " + std::string(NameOf(status)));
    _closeFullscreenAdTime = 0.0f;
    WakeUp(); // a reward may be waiting for this
    ++_fullscreenCloses;
    _lastCloseStatus = status;
    if (_canvasAdsController)
        _canvasAdsController->HideFullscreenAd();
    OnFullscreenAdFinished.Raise(type);
}

// Handles a close made on the canvas itself, not reported by the core, so _fullscreenCloses does
// not move. An unearned reward loses its callback; an earned one keeps it for Update to pay.
void AdsManager::CanvasAdsController_OnClosedManually(AdsType type)
{
    DebugLog("CanvasAdsController_OnClosedManually");
    _closeFullscreenAdTime = 0.0f;
    WakeUp();
    if (!_rewardReceived)
        _rewardReceivedCallback = nullptr;
    OnFullscreenAdFinished.Raise(type);
}

void AdsManager::ProcessVideoReward()
{
    // The free coins wait starts at the payout, not when the video was requested or watched.
    if (_rewardedPlacement == RewardedPlacement::FreeCoins)
        _rewardFreeCoinsEarningTime = Engine::Time::realtimeSinceStartup();
    // Dropped before it runs: what the reward sets up anew stays.
    if (RewardReceived callback = std::exchange(_rewardReceivedCallback, nullptr))
        callback();
    _rewardReceived = false;
}

// Rewards are paid before the sleep check, so they are handled even in a frame that then goes to
// sleep. The cover is tested again on each pass: a reward that opens another advert holds back the
// remaining ones.
void AdsManager::Update()
{
    // Granted rewards wait for the advert to go.
    while (_pendingRewards > 0 && !isFullScreenAdsShowing()) {
        --_pendingRewards;
        ProcessVideoReward();
    }
    // Measured on the game clock, not the frame's delta: frames may be far apart while nothing moves.
    const float now = Engine::Time::time();
    // The clamp keeps a game clock that moved backwards from taking time off the counters.
    const float elapsed = std::max(0.0f, now - _lastUpdateTime);
    _lastUpdateTime = now;
    // A paused application runs no frames on a phone; the time away is counted on return.
    // The close of an advert wakes this up.
    if (!_isInitialized || isFullScreenAdsShowing() || Engine::Runtime::Current().application().isPaused()) {
        Sleep();
        return;
    }
    _closeFullscreenAdTime += elapsed;
    UpdateIdleTimer(elapsed);
}

void AdsManager::UpdateIdleTimer(float deltaTime)
{
    // Awake while a finger is down, so the hold is seen to its end.
    if (Engine::Runtime::Current().input().pointerHeld()) {
        // Returns without setting a sleep, so the idle time starts again from zero after the
        // finger lifts.
        _appIdleTime = 0.0f;
        return;
    }
    _appIdleTime += deltaTime;
    if (_appIdleTime >= AdsManagerSettings::interstitialIdleTimeout()) {
        DebugLog("appIdleTime: " + std::to_string(_appIdleTime));
        // Reset before the attempt, so a refused interstitial is tried again only after another
        // full idle timeout. With a timeout of 30 and 12 seconds idle, the sleep below lasts 18.
        _appIdleTime = 0.0f;
        TryToShowInterstitial(InterstitialPlacement::GameIdle);
    }
    // A touch runs a frame of its own; otherwise the next thing due here is the idle timeout.
    if (!isFullScreenAdsShowing())
        SleepFor(AdsManagerSettings::interstitialIdleTimeout() - _appIdleTime);
}

void AdsManager::OnApplicationPause(bool paused)
{
    DebugLog(std::string("OnApplicationPause: ") + (paused ? "True" : "False"));
    if (_isInitialized)
        AppStateChanged(!paused);
}

// Focus changes are only logged; the background time is measured from pause and resume.
void AdsManager::OnApplicationFocus(bool hasFocus) { DebugLog(std::string("OnApplicationFocus:") + (hasFocus ? "True" : "False")); }

// Uses real time, not the game clock, to measure the absence. Leaving at 100 and returning at 160
// adds 60 to the cooldown count; with a background timeout of 30 it also tries an interstitial.
void AdsManager::AppStateChanged(bool active)
{
    const float now = Engine::Time::realtimeSinceStartup();
    if (!active) {
        _appDeactivationTimestamp = now;
        return;
    }
    const float away = now - _appDeactivationTimestamp;
    // Time in the background counts toward the cooldown.
    _closeFullscreenAdTime += away;
    // Checked after the time is added, so short absences count toward the cooldown too. An absence
    // exactly as long as the timeout does not trigger an advert.
    if (away <= AdsManagerSettings::interstitialBgTimeout())
        return;
    DebugLog("appBackgroundTime: " + std::to_string(away));
    // The usual checks still apply, so the cooldown, the placement list or the game's callback can
    // refuse it.
    TryToShowInterstitial(InterstitialPlacement::BgReturn);
}
