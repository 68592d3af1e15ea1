/*
 * Serves the game's own advert cards through the IMaxSdk interface. Loading works only after
 * InitializeSdk's timer has fired; a load then waits for a timer of its own, and FinishLoad either
 * refuses it or gives the unit a card and the AdInfo that later events carry. Full-screen adverts
 * are used up by Show, while a banner appears once it is both loaded and wanted, whichever comes
 * last. Units, banner slots and the one full-screen view are kept apart, so a view can go while
 * its unit stays. Reports caused by a call or a click go through Later, not straight to the
 * listeners.
 */
#include "platform/HouseAdNetwork.h"

#include "engine/Logger.h"
#include "engine/Runtime.h"
#include "engine/rx/FrameStreams.h"
#include "engine/templates/TemplateLibrary.h"
#include "platform/HouseAdBannerView.h"
#include "platform/HouseAdFullscreenView.h"
#include "platform/INetworkReachability.h"
#include "platform/NextFrame.h"

#include <algorithm>
#include <optional>

namespace Platform {

namespace {

// A banner's height on a phone, in density-independent points.
constexpr float kBannerPoints = 50.0f;

// The banner flag is tested first, and neither flag set means an interstitial.
const char* FormatName(bool rewarded, bool banner) { return banner ? "BANNER" : rewarded ? "REWARDED" : "INTER"; }

// What the mediation tried for this advert: the house network alone.
nlohmann::json Waterfall(int latencyMillis)
{
    nlohmann::json response = nlohmann::json::object();
    response["adLoadState"] = "AdLoaded";
    response["mediatedNetwork"] = nlohmann::json{{"name", HouseAdNetwork::kNetworkName}};
    response["latencyMillis"] = latencyMillis;
    nlohmann::json waterfall = nlohmann::json::object();
    waterfall["name"] = "House";
    waterfall["testName"] = "";
    waterfall["latencyMillis"] = latencyMillis;
    // The list holds a single response, as no other network is asked; the same latency therefore
    // stands for the response and for the whole waterfall.
    waterfall["networkResponses"] = nlohmann::json::array({response});
    return waterfall;
}

// Null without a runtime, which callers treat as an advert that cannot be drawn. The views are
// registered on first use; looking up one of them is enough, because RegisterViews adds both
// together.
Engine::TemplateLibrary* Templates()
{
    Engine::Runtime* runtime = Engine::Runtime::CurrentOrNull();
    if (!runtime)
        return nullptr;
    Engine::TemplateLibrary& library = Engine::TemplateLibrary::Of(*runtime);
    if (!library.registry().Find("HouseAdFullscreenView"))
        HouseAdNetwork::RegisterViews(library.registry());
    return &library;
}

} // namespace

void HouseAdNetwork::RegisterViews(Engine::ComponentRegistry& registry)
{
    HouseAdFullscreenView::Register(registry);
    HouseAdBannerView::Register(registry);
}

std::shared_ptr<IMaxSdk> IMaxSdk::ForThisDevice(HouseAdNetworkSettings settings, std::shared_ptr<INetworkReachability> reachability)
{
    return std::make_shared<HouseAdNetwork>(std::move(settings), std::move(reachability));
}

// The seed is read from the member because the parameter has already been moved from. Members are
// built in declaration order, so _settings has to be declared before _fills.
HouseAdNetwork::HouseAdNetwork(HouseAdNetworkSettings settings, std::shared_ptr<INetworkReachability> reachability)
    : _settings(std::move(settings)), _reachability(std::move(reachability)), _fills(_settings.seed)
{
}

// The views hold callbacks that capture this object, so they are taken down with it.
HouseAdNetwork::~HouseAdNetwork() { DestroyViews(); }

void HouseAdNetwork::Note(const std::string& line) const
{
    if (_verbose)
        Engine::Logger::Info("[HouseAdNetwork] " + line);
}

void HouseAdNetwork::Later(std::function<void()> report) { _later.Post(std::move(report)); }

// Does nothing for a card without a link or when the settings give no way to open one.
void HouseAdNetwork::OpenLink(const std::string& link) const
{
    if (!link.empty() && _settings.openLink)
        _settings.openLink(link);
}

// Without a reachability service the device counts as online.
bool HouseAdNetwork::Offline() const
{
    return _reachability && _reachability->InternetReachability() == INetworkReachability::Reachability::NotReachable;
}

// Notes only that a key was given, not its value. Like the three setters after it, it changes
// nothing in how adverts are chosen.
void HouseAdNetwork::SetSdkKey(const std::string&) { Note("an SDK key is set"); }

void HouseAdNetwork::SetUserId(const std::string& userId) { Note("user " + userId); }

void HouseAdNetwork::SetHasUserConsent(bool hasUserConsent) { Note(std::string("user consent: ") + (hasUserConsent ? "yes" : "no")); }

void HouseAdNetwork::SetDoNotSell(bool doNotSell) { Note(std::string("do not sell: ") + (doNotSell ? "yes" : "no")); }

void HouseAdNetwork::InitializeSdk()
{
    // One start is enough: _initializing stays set after the timer fires, so later calls neither
    // restart the timer nor raise the event again.
    if (_initializing || _initialized)
        return;
    _initializing = true;
    _startTimer = Engine::Rx::FrameStreams::Timer(_settings.initializeSeconds).Subscribe([this](const Engine::Rx::Unit&) {
        // Set before the event is raised, so a listener can start loading from within it.
        _initialized = true;
        Note("initialised");
        OnSdkInitializedEvent.Raise(SdkConfiguration{true, "US"});
    });
}

void HouseAdNetwork::LoadRewardedAd(const std::string& adUnitId) { Load(adUnitId, Format::Rewarded); }

void HouseAdNetwork::LoadInterstitial(const std::string& adUnitId) { Load(adUnitId, Format::Interstitial); }

void HouseAdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition position)
{
    // Stored before the load, since PlaceBanner reads the position when the load ends. The banner
    // still stays invisible until ShowBanner asks for it.
    _banners[adUnitId].position = position;
    Load(adUnitId, Format::Banner);
}

void HouseAdNetwork::Load(const std::string& adUnitId, Format format)
{
    Unit& unit = _units[adUnitId];
    // A unit id used for another format starts afresh, so a card loaded as one format cannot be
    // shown as another.
    if (unit.format != format) {
        unit = Unit{};
        unit.format = format;
    }
    if (!_initialized) {
        // The failure is posted, so the caller does not get it in the middle of its own load call.
        // The unit's state is left alone and the game has to ask again after initialisation.
        Later([this, adUnitId, format] {
            const ErrorInfo error{ErrorCode::AdLoadFailed, "the SDK is not initialised"};
            if (format == Format::Rewarded)
                Rewarded.OnAdLoadFailedEvent.Raise(adUnitId, error);
            else if (format == Format::Interstitial)
                Interstitial.OnAdLoadFailedEvent.Raise(adUnitId, error);
            else
                Banner.OnAdLoadFailedEvent.Raise(adUnitId, error);
        });
        return;
    }
    // A second request during a load joins the first: one timer runs and one result is reported.
    if (unit.state == State::Loading)
        return;
    // This also applies to a unit that is already loaded: it stops being ready until the new load
    // succeeds.
    unit.state = State::Loading;
    Note("loading " + adUnitId);
    unit.loadTimer = Engine::Rx::FrameStreams::Timer(_settings.loadLatencySeconds).Subscribe([this, adUnitId](const Engine::Rx::Unit&) {
        FinishLoad(adUnitId);
    });
}

// Ends a load with exactly one outcome, reported to the events of the unit's format. The checks
// run in order, and the random draw comes last, so a request refused for being offline or having
// no cards does not use up a number of the seeded sequence.
void HouseAdNetwork::FinishLoad(const std::string& adUnitId)
{
    Unit& unit = _units[adUnitId];
    unit.loadTimer.Dispose();
    const bool rewarded = unit.format == Format::Rewarded, banner = unit.format == Format::Banner;
    // The draw starts at 0 and a request fails when it reaches the rate: a rate of 0 refuses every
    // request, and 0.25 fills about one in four.
    const float fillRate = std::clamp(_settings.fillRate, 0.0f, 1.0f);
    std::optional<ErrorInfo> error;
    if (Offline())
        error = ErrorInfo{ErrorCode::NoNetwork, "the device is offline"};
    else if (_settings.cards.empty())
        error = ErrorInfo{ErrorCode::NoFill, "no house advert is configured"};
    else if (std::uniform_real_distribution<float>(0.0f, 1.0f)(_fills) >= fillRate)
        error = ErrorInfo{ErrorCode::NoFill, "no house advert filled the request"};
    if (error) {
        // The state leaves Loading before the event, so a listener that retries at once starts a
        // new load instead of being ignored.
        unit.state = State::Empty;
        Note("no advert for " + adUnitId + ": " + error->message);
        if (rewarded)
            Rewarded.OnAdLoadFailedEvent.Raise(adUnitId, *error);
        else if (banner)
            Banner.OnAdLoadFailedEvent.Raise(adUnitId, *error);
        else
            Interstitial.OnAdLoadFailedEvent.Raise(adUnitId, *error);
        return;
    }

    // Cards are dealt in turn across all units and formats: with three cards, the fourth fill gets
    // the same card as the first. Failed loads do not advance the turn, and the empty list was
    // refused above, so the division has a valid size.
    unit.card = _settings.cards[_nextCard++ % _settings.cards.size()];
    unit.state = State::Loaded;
    // This is the configured delay, not a measured one: 0.5 seconds become 500.
    const int latencyMillis = static_cast<int>(_settings.loadLatencySeconds * 1000.0f);
    // The values are given by position and must follow the order of AdInfo's fields. The revenue
    // is fixed here, so the events of this advert repeat the amount known at load time.
    unit.info = AdInfo{adUnitId,
                       FormatName(rewarded, banner),
                       kNetworkName,
                       unit.card.id,
                       "",
                       unit.card.creativeId,
                       banner ? _settings.bannerRevenue : rewarded ? _settings.rewardedRevenue : _settings.interstitialRevenue,
                       "publisher_defined",
                       Waterfall(latencyMillis)};
    Note("loaded " + adUnitId + " with " + unit.card.id);
    // Listeners get a pointer to this copy, because one of them may load the unit again and
    // overwrite unit.info during the event.
    const AdInfo info = unit.info;
    if (rewarded) {
        Rewarded.OnAdLoadedEvent.Raise(adUnitId, &info);
    } else if (banner) {
        Banner.OnAdLoadedEvent.Raise(adUnitId, &info);
        // Does nothing if ShowBanner has not been called yet. Coming after the loaded event, it
        // keeps the revenue report behind it.
        PlaceBanner(adUnitId);
    } else {
        Interstitial.OnAdLoadedEvent.Raise(adUnitId, &info);
    }
}

// Looks the unit up without creating it; an unknown id or one loaded for another format is simply
// not ready.
bool HouseAdNetwork::IsRewardedAdReady(const std::string& adUnitId) const
{
    const auto found = _units.find(adUnitId);
    return found != _units.end() && found->second.format == Format::Rewarded && found->second.state == State::Loaded;
}

bool HouseAdNetwork::IsInterstitialReady(const std::string& adUnitId) const
{
    const auto found = _units.find(adUnitId);
    return found != _units.end() && found->second.format == Format::Interstitial && found->second.state == State::Loaded;
}

void HouseAdNetwork::ShowRewardedAd(const std::string& adUnitId) { Show(adUnitId, Format::Rewarded); }

void HouseAdNetwork::ShowInterstitial(const std::string& adUnitId) { Show(adUnitId, Format::Interstitial); }

// Shows a loaded advert or reports why it cannot. The refusals before the unit is marked empty
// cost nothing; after that point, even an advert that fails to display has to be loaded anew.
void HouseAdNetwork::Show(const std::string& adUnitId, Format format)
{
    const bool rewarded = format == Format::Rewarded;
    const auto fail = [this, adUnitId, rewarded](ErrorInfo error, std::optional<AdInfo> info) {
        Note("cannot show " + adUnitId + ": " + error.message);
        Later([this, adUnitId, rewarded, error, info] {
            // The pointer is taken inside the posted report, from the report's own copy, so it is
            // valid while the event runs. It is null when no advert was involved.
            const AdInfo* record = info ? &*info : nullptr;
            if (rewarded)
                Rewarded.OnAdDisplayFailedEvent.Raise(adUnitId, error, record);
            else
                Interstitial.OnAdDisplayFailedEvent.Raise(adUnitId, error, record);
        });
    };
    // Checked before the unit, so asking during another advert leaves the loaded one available for
    // later.
    if (_fullscreen.get()) {
        fail({ErrorCode::FullscreenAdAlreadyShowing, "another advert is being shown"}, std::nullopt);
        return;
    }
    const auto found = _units.find(adUnitId);
    if (found == _units.end() || found->second.format != format || found->second.state != State::Loaded) {
        fail({ErrorCode::FullscreenAdNotReady, "no advert is loaded"}, std::nullopt);
        return;
    }
    // Shown or not, the advert is used up.
    Unit& unit = found->second;
    unit.state = State::Empty;
    const AdInfo info = unit.info;
    // The setting skips the templates, which leaves the view null and leads into the same failure
    // path as a template that cannot be made.
    Engine::TemplateLibrary* templates = _settings.failToDisplay ? nullptr : Templates();
    HouseAdFullscreenView* view = templates ? templates->Instantiate<HouseAdFullscreenView>(HouseAdFullscreenView::kTemplate, nullptr) : nullptr;
    if (!view) {
        fail({ErrorCode::AdDisplayFailed, _settings.failToDisplay ? "set to fail to display" : "the advert cannot be drawn"}, info);
        return;
    }
    Engine::Runtime::Current().DontDestroyOnLoad(view->gameObject());
    // The pointer is kept with the flag that the view clears in its destructor, so the slot can
    // tell a living view from a destroyed one.
    _fullscreen = {view, view->alive()};
    HouseAdFullscreenView::Handlers handlers;
    // Everything the report needs is captured by value, as the view may be closed and the unit
    // loaded again before the report runs. The click is reported before the link opens.
    handlers.onClicked = [this, adUnitId, rewarded, info, link = unit.card.link] {
        Later([this, adUnitId, rewarded, info, link] {
            if (rewarded)
                Rewarded.OnAdClickedEvent.Raise(adUnitId, &info);
            else
                Interstitial.OnAdClickedEvent.Raise(adUnitId, &info);
            OpenLink(link);
        });
    };
    // The view calls this when the countdown reaches zero, which it does not do once closed; a
    // video closed early therefore ends with the hidden event alone.
    handlers.onRewarded = [this, adUnitId, info] {
        Later([this, adUnitId, info] { Rewarded.OnAdReceivedRewardEvent.Raise(adUnitId, Reward{"reward", 1}, &info); });
    };
    handlers.onClosed = [this, adUnitId, rewarded, info] {
        Later([this, adUnitId, rewarded, info] {
            if (rewarded)
                Rewarded.OnAdHiddenEvent.Raise(adUnitId, &info);
            else
                Interstitial.OnAdHiddenEvent.Raise(adUnitId, &info);
        });
        // Last: this handler goes with the view.
        CloseFullscreen();
    };
    view->Show(rewarded ? HouseAdFullscreenView::Kind::Rewarded : HouseAdFullscreenView::Kind::Interstitial, unit.card,
               rewarded ? _settings.rewardedSeconds : _settings.interstitialCloseDelaySeconds, std::move(handlers));
    Note("showing " + adUnitId + " with " + unit.card.id);

    // Banners and full-screen adverts share this counter, so two impressions served by this object
    // never carry the same id.
    const std::string reviewId = "house-review-" + std::to_string(++_impressions);
    Later([this, adUnitId, rewarded, info, reviewId] {
        if (rewarded) {
            Rewarded.OnAdDisplayedEvent.Raise(adUnitId, &info);
            Rewarded.OnAdRevenuePaidEvent.Raise(adUnitId, &info);
            Rewarded.OnAdReviewCreativeIdGeneratedEvent.Raise(adUnitId, reviewId, &info);
        } else {
            Interstitial.OnAdRevenuePaidEvent.Raise(adUnitId, &info);
            Interstitial.OnAdReviewCreativeIdGeneratedEvent.Raise(adUnitId, reviewId, &info);
        }
    });
}

// The slot is cleared as well as the view destroyed, so the next Show is not refused as
// overlapping.
void HouseAdNetwork::CloseFullscreen()
{
    if (HouseAdFullscreenView* view = _fullscreen.get())
        Engine::Runtime::Current().Destroy(view->gameObject());
    _fullscreen = {};
}

void HouseAdNetwork::SetBannerBackgroundColor(const std::string& adUnitId, Engine::Color color)
{
    // Creates the slot if needed, so a colour set before the banner exists is kept and applied
    // when PlaceBanner makes the view.
    BannerSlot& banner = _banners[adUnitId];
    banner.background = color;
    if (HouseAdBannerView* view = banner.view.get())
        view->SetBackgroundColor(color);
}

void HouseAdNetwork::ShowBanner(const std::string& adUnitId)
{
    // Remembers the wish even when nothing is loaded; FinishLoad then places the banner as soon as
    // an advert arrives.
    _banners[adUnitId].shown = true;
    PlaceBanner(adUnitId);
}

void HouseAdNetwork::HideBanner(const std::string& adUnitId)
{
    BannerSlot& banner = _banners[adUnitId];
    // Without this, the next finished load would bring the banner back. The view itself is kept
    // inactive and reused by a later ShowBanner.
    banner.shown = false;
    if (HouseAdBannerView* view = banner.view.get())
        view->gameObject().SetActive(false);
}

// Reached from ShowBanner and from a finished load. It acts only when the banner is wanted and its
// unit is loaded, so the two may come in either order.
void HouseAdNetwork::PlaceBanner(const std::string& adUnitId)
{
    BannerSlot& banner = _banners[adUnitId];
    const auto unit = _units.find(adUnitId);
    if (!banner.shown || unit == _units.end() || unit->second.format != Format::Banner || unit->second.state != State::Loaded)
        return;
    HouseAdBannerView* view = banner.view.get();
    // Read before the view may be replaced below: remaking a visible banner for new templates then
    // does not count as another impression.
    const bool wasShown = view && view->gameObject().activeSelf();
    Engine::TemplateLibrary* templates = Templates();
    // Made before the look changed: made again in the new one.
    if (view && templates && banner.generation != templates->generation()) {
        Engine::Runtime::Current().Destroy(view->gameObject());
        view = nullptr;
    }
    if (!view) {
        view = templates ? templates->Instantiate<HouseAdBannerView>(HouseAdBannerView::kTemplate, nullptr) : nullptr;
        if (!view)
            return;
        Engine::Runtime::Current().DontDestroyOnLoad(view->gameObject());
        banner.view = {view, view->alive()};
        banner.generation = templates->generation();
    }
    const AdInfo info = unit->second.info;
    // A view that was hidden receives its new content before it is made active, so the previous
    // card does not reappear. The height is passed as a function because the strip is placed again
    // later.
    view->Show(unit->second.card, banner.position == BannerPosition::TopCenter, [this] { return BannerHeightPixels(); },
               [this, adUnitId, info, link = unit->second.card.link] {
                   Later([this, adUnitId, info, link] {
                       Banner.OnAdClickedEvent.Raise(adUnitId, &info);
                       OpenLink(link);
                   });
               });
    view->SetBackgroundColor(banner.background);
    view->gameObject().SetActive(true);
    // A new card in a banner that was already visible reports no revenue and takes no review id;
    // only going from hidden or absent to visible does.
    if (wasShown)
        return;
    const std::string reviewId = "house-review-" + std::to_string(++_impressions);
    Later([this, adUnitId, info, reviewId] {
        Banner.OnAdRevenuePaidEvent.Raise(adUnitId, &info);
        Banner.OnAdReviewCreativeIdGeneratedEvent.Raise(adUnitId, reviewId, &info);
    });
}

// Gives the first slot with a living view, hidden ones included.
HouseAdBannerView* HouseAdNetwork::bannerView() const
{
    for (const auto& [id, banner] : _banners)
        if (HouseAdBannerView* view = banner.view.get())
            return view;
    return nullptr;
}

bool HouseAdNetwork::bannerShown() const
{
    const HouseAdBannerView* view = bannerView();
    return view && view->gameObject().activeSelf();
}

// A height function in the settings wins. Otherwise the fixed points are scaled by the screen's
// density: 50 points at a density of 3 make 150 pixels, and without metrics the result is 50.
float HouseAdNetwork::BannerHeightPixels() const
{
    if (_settings.bannerHeightPixels)
        return _settings.bannerHeightPixels();
    Engine::Runtime* runtime = Engine::Runtime::CurrentOrNull();
    const std::optional<Engine::DisplayMetrics> metrics = runtime ? runtime->screen().metrics() : std::nullopt;
    return kBannerPoints * (metrics ? metrics->density : 1.0f);
}

void HouseAdNetwork::DestroyViews()
{
    Engine::Runtime* runtime = Engine::Runtime::CurrentOrNull();
    // The views belong to the runtime, so without one, or while it is being torn down, none is
    // destroyed from here.
    if (!runtime || runtime->tearingDown())
        return;
    if (HouseAdFullscreenView* view = _fullscreen.get())
        runtime->Destroy(view->gameObject());
    for (auto& [id, banner] : _banners)
        if (HouseAdBannerView* view = banner.view.get())
            runtime->Destroy(view->gameObject());
    _fullscreen = {};
    // Drops the whole slots, including position, colour and the wish to be shown, not just the
    // views.
    _banners.clear();
}

} // namespace Platform
