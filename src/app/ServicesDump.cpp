/*
 * Turns the current state of the loading, remote settings, analytics and ads services into JSON.
 * Each public method looks its services up in the project's container or among the platform
 * services, and an absent one shows as null, false, zero or an empty collection instead of failing
 * the dump. Ads also embeds what Policy gathers from the game's own ads manager. Ads and HouseAds
 * both find the house network by a dynamic_cast, so with another network HouseAds is null while
 * Policy still reports the manager's side.
 */
#include "app/ServicesDump.h"

#include "engine/TypeName.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/analytics/core/AdsAnalytics.h"
#include "game/analytics/core/AnalyticsManager.h"
#include "game/analytics/core/AnalyticsValueConverter.h"
#include "game/core/AbstractWaiter.h"
#include "game/core/CoreLoader.h"
#include "game/wiring/ProjectContext.h"
#include "game/core/WaitersController.h"
#include "game/core/firebase/FirebaseManager.h"
#include "game/ads/AdCooldownConfig.h"
#include "game/ads/AdsManager.h"
#include "game/ads/CanvasAdsController.h"
#include "game/ads/InterstitialPlacement.h"
#include "game/ads/RewardedPlacement.h"
#include "game/ads/applovin/ApplovinAdManager.h"
#include "game/ads/applovin/models/RoasCacheModel.h"
#include "platform/HouseAdBannerView.h"
#include "platform/HouseAdFullscreenView.h"
#include "platform/HouseAdNetwork.h"
#include "platform/IAmplitudeClient.h"
#include "platform/NetworkSwitch.h"

#include <algorithm>
#include <cmath>

#include <typeinfo>

namespace {

using Modules::Core::Platform::Waiters::AbstractWaiter;

double Hundredths(double value) { return std::round(value * 100.0) / 100.0; }

// The game's advertising policy: its clocks, the advert it covers and the banner.
nlohmann::json Policy(const Platform::HouseAdNetwork* network)
{
    // Found, not made: the dump must not start an ads manager of its own.
    const AdsManager* manager = Engine::Runtime::Current().FindObjectOfType<AdsManager>();
    if (!manager)
        return nullptr;
    const CanvasAdsController* canvas = manager->canvas();
    // Stays null unless the canvas says a full-screen advert is showing, so a reader can test this
    // one member first.
    nlohmann::json onScreen = nullptr;
    if (canvas && canvas->isFullScreenAdsShowing()) {
        const bool rewarded = canvas->adsType() == AdsType::Rewarded;
        // Null when the network is of another kind or has no full-screen view. The seconds then
        // come from the canvas's countdown, floored at zero: -0.3 left is written as 0.
        const Platform::HouseAdFullscreenView* view = network ? network->fullscreenView() : nullptr;
        // Until the advert is up, what runs is the cover's wait for its close button.
        const double secondsLeft = view ? view->secondsLeft() : std::max(0.0f, canvas->closeSecondsLeft());
        // The advert counts as up only when the spinner is gone and the view exists. While the
        // spinner still covers an existing view, advertUp is false although secondsLeft already
        // comes from that view.
        onScreen = {{"type", NameOf(canvas->adsType())},
                    {"placement", rewarded ? NameOf(manager->rewardedPlacement()) : NameOf(manager->interstitialPlacement())},
                    {"advertUp", !canvas->spinnerShown() && view != nullptr},
                    {"secondsLeft", Hundredths(secondsLeft)},
                    {"coverCloseOffered", canvas->closeOffered()}};
    }
    nlohmann::json placeholder = nullptr;
    // If both placeholders were shown at once, Top would be the one reported.
    if (canvas && (canvas->bannerTopShown() || canvas->bannerBottomShown()))
        placeholder = canvas->bannerTopShown() ? "Top" : "Bottom";
    // The placeholder and its height come from the canvas but shown comes from the network, so the
    // two can differ, for example when a strip is reserved and no banner is in it.
    return {{"initialized", manager->isInitialized()},
            {"enabledTypes", NamesOf(manager->enabledAdsTypes())},
            {"interstitialCooldownLeft", Hundredths(manager->interstitialCooldownLeft())},
            {"idleSeconds", Hundredths(manager->appIdleTime())},
            {"onScreen", std::move(onScreen)},
            {"banner", {{"on", manager->bannerDisplayOn()},
                        {"placeholder", std::move(placeholder)},
                        {"height", canvas ? Hundredths(canvas->bannerHeight()) : 0.0},
                        {"shown", network && network->bannerShown()}}}};
}

const char* StateName(AbstractWaiter::State state)
{
    switch (state) {
    case AbstractWaiter::State::NotStarted: return "notStarted";
    case AbstractWaiter::State::Running: return "running";
    case AbstractWaiter::State::Completed: return "completed";
    }
    // Reached only by a value outside the cases above. Leaving out a default label lets compilers
    // warn when a new state has no case.
    return "notStarted";
}

std::string ClassName(const std::type_info& type)
{
    // Keeps what follows the last dot: "Game.Core.FirstWaiter" gives "FirstWaiter". Without a dot
    // rfind returns npos, and npos + 1 wraps to 0, so the whole name is kept.
    const std::string dotted = Engine::DottedClassName(type);
    return dotted.substr(dotted.rfind('.') + 1);
}

} // namespace

nlohmann::json ServicesDump::Loading(Quorvane::Core::Installers::ProjectContext& services)
{
    Engine::DiContainer& container = services.container();
    const auto* loader = container.TryResolve<Modules::Core::Loading::Scripts::CoreLoader>();
    nlohmann::json waiters = nlohmann::json::array();
    // The controller lists the waiters in the order they run, once the loading has begun.
    if (const auto* controller =
            dynamic_cast<const Modules::Core::Loading::Scripts::WaitersController*>(container.TryResolve<Modules::Core::Platform::Interfaces::IWaitersController>()))
        for (const auto* waiter : controller->Waiters) {
            // The pointer is dereferenced so that typeid names the concrete waiter and not the
            // interface; a null in the list would make it throw.
            nlohmann::json entry{{"name", ClassName(typeid(*waiter))}, {"order", waiter->Order()}};
            // A waiter that does not derive from AbstractWaiter is still listed, with its name and
            // order but no state.
            if (const auto* common = dynamic_cast<const AbstractWaiter*>(waiter)) {
                entry["state"] = StateName(common->state());
                // The result is written only for a completed waiter, so a missing member means not
                // finished, not failed.
                if (common->state() == AbstractWaiter::State::Completed)
                    entry["result"] = common->result();
            }
            waiters.push_back(std::move(entry));
        }
    // Without a loader in the container completed is false, the same as for a loading still under
    // way.
    return {{"completed", loader && loader->loadingCompleted()}, {"waiters", std::move(waiters)}};
}

nlohmann::json ServicesDump::RemoteConfig(Quorvane::Core::Installers::ProjectContext& services)
{
    const FirebaseManager* manager = services.container().TryResolve<FirebaseManager>();
    if (!manager)
        return nullptr;
    nlohmann::json values = nlohmann::json::object();
    nlohmann::json changed = nlohmann::json::array();
    for (const FirebaseManager::RemoteFieldState& field : manager->RemoteFieldStates()) {
        // Values are stored by key, so two fields fed by one key share a single entry here, while
        // each can have its own entry in changed. An empty value is left out.
        if (const std::string value = manager->GetConfig(field.key); !value.empty())
            values[field.key] = value;
        // Compares the field itself with its authored value, whether or not a remote value was
        // found: a value equal to the authored one appears in values but not in changed.
        if (field.current != field.authored)
            changed.push_back({{"record", field.record}, {"field", field.field}, {"key", field.key}, {"from", field.authored}, {"to", field.current}});
    }
    // The group id's key is read from Config and looked up separately, so it is reported even when
    // no settings field uses that key.
    if (manager->Config)
        if (const std::string group = manager->GetConfig(manager->Config->GroupIdKey); !group.empty())
            values[manager->Config->GroupIdKey] = group;
    return {{"ready", manager->IsReady.Value()},
            {"fetched", manager->IsFetched.Value()},
            {"fetchTried", manager->IsFetchTried.Value()},
            {"values", std::move(values)},
            {"changed", std::move(changed)}};
}

nlohmann::json ServicesDump::Analytics(Quorvane::Core::Installers::ProjectContext& services)
{
    using Quorvane::Core::Platform::Analytics::AnalyticsEvent;
    using Quorvane::Core::Platform::Analytics::AnalyticsValueConverter;
    const auto entry = [](const AnalyticsEvent& event) {
        return nlohmann::json{{"name", event.Name()}, {"parameters", AnalyticsValueConverter::ToJson(event.Parameters())}};
    };
    nlohmann::json backends = nlohmann::json::object();
    if (const auto* facade = services.container().TryResolve<CustomPlugins::AdsAndAnalytics::Ads::Scripts::AdsAnalytics>())
        for (const auto* manager : facade->managers()) {
            // Both lists start empty for each back-end, since they are moved into its entry at the
            // end of the pass.
            nlohmann::json last = nlohmann::json::array(), waiting = nlohmann::json::array();
            for (const auto& event : manager->LastSentEvents())
                last.push_back(entry(*event));
            for (const AnalyticsEvent& event : manager->AwaitingAnalyticsEvents)
                waiting.push_back(entry(event));
            // The lower-case type name is the key, so two managers of one type would leave only
            // the later one in the dump.
            backends[std::string(LowerCaseName(manager->GetAnalyticsType()))] = {
                {"initialized", manager->IsInitialized()}, {"last", std::move(last)}, {"waiting", std::move(waiting)}};
        }
    const AnalyticsManager* game = AnalyticsManager::Instance();
    const auto& inhouse = services.platformServices().amplitude;
    // A null inhouseQueue means there is no in-house client, while 0 means its queue is empty.
    return {{"initialized", game && game->initialized()},
            {"delayed", game ? game->delayedEvents() : 0},
            {"backends", std::move(backends)},
            {"inhouseQueue", inhouse ? nlohmann::json(inhouse->QueuedEventCount()) : nlohmann::json()}};
}

nlohmann::json ServicesDump::Ads(Quorvane::Core::Installers::ProjectContext& services)
{
    Engine::DiContainer& container = services.container();
    const auto* ads = container.TryResolve<Quorvane::Ads::Applovin::ApplovinAdManager>();
    if (!ads)
        return nullptr;
    // Each cooldown gets its own entry; a type other than Inter is written as Reward.
    nlohmann::json cooldowns = nlohmann::json::array();
    for (const auto& [id, cooldown] : ads->cooldowns())
        cooldowns.push_back({{"id", id},
                             {"type", cooldown.Config().AdsType() == Quorvane::Core::Ads::AdType::Inter ? "Inter" : "Reward"},
                             {"completed", cooldown.CooldownCompleted()},
                             {"secondsLeft", Hundredths(cooldown.SecondsLeft())}});
    // Null when the container has no revenue cache. The revenue is written as text by its own
    // ToString, so readers must parse it and not expect a JSON number.
    nlohmann::json roas = nullptr;
    if (const auto* model = container.TryResolve<Quorvane::Ads::Applovin::Models::RoasCacheModel>())
        roas = {{"eventsCount", model->Data.EventsCount}, {"revenueValue", model->Data.RevenueValue.ToString()}};
    const auto* network = container.TryResolve<Platform::NetworkSwitch>();
    // The readiness flags and retry counts come from the ad core, while policy describes the
    // game's manager above it, so an advert can be ready here while a cooldown there is still
    // running.
    return {{"system", ads->AdSystemName()},
            {"rewardedReady", ads->IsRewardedVideoAvailable()},
            {"interstitialReady", ads->IsInterstitialAvailable()},
            {"bannerLoaded", ads->IsBannerLoaded()},
            {"cooldowns", std::move(cooldowns)},
            {"retries", {{"rewarded", ads->rewardedRetryAttempt()}, {"interstitial", ads->interstitialRetryAttempt()}}},
            {"roasCache", std::move(roas)},
            {"offline", network && network->offline()},
            {"policy", Policy(dynamic_cast<const Platform::HouseAdNetwork*>(services.platformServices().ads.get()))}};
}

nlohmann::json ServicesDump::HouseAds(Quorvane::Core::Installers::ProjectContext& services)
{
    const auto* network = dynamic_cast<const Platform::HouseAdNetwork*>(services.platformServices().ads.get());
    if (!network)
        return nullptr;
    // Null means that no full-screen view is open. The closeOffered below is the view's own,
    // whereas Policy's coverCloseOffered is the canvas's, and the two may differ.
    nlohmann::json fullscreen = nullptr;
    if (const Platform::HouseAdFullscreenView* view = network->fullscreenView())
        fullscreen = {{"kind", view->kind() == Platform::HouseAdFullscreenView::Kind::Rewarded ? "rewarded" : "interstitial"},
                      {"secondsLeft", Hundredths(view->secondsLeft())},
                      {"closeOffered", view->closeOffered()},
                      {"rewarded", view->rewarded()}};
    return {{"initialized", network->IsInitialized()}, {"fullscreen", std::move(fullscreen)}, {"bannerShown", network->bannerShown()}};
}
