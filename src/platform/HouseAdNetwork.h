#pragma once

#include "engine/Color.h"
#include "engine/Subscription.h"
#include "platform/HouseAdNetworkSettings.h"
#include "platform/IMaxSdk.h"
#include "platform/NextFrame.h"

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>

namespace Engine {
class ComponentRegistry;
}

namespace Platform {

class HouseAdBannerView;
class HouseAdFullscreenView;
class INetworkReachability;

// The desktop's mediation SDK: our own ad network, serving house adverts
// (cards for the game's own features) drawn by the engine on canvases above
// everything. A load takes the settings' latency and fills at their rate; an
// impression earns their revenue; offline, nothing fills. Clicking a card
// opens its link through the settings' opener. Everything runs on the main thread on the engine's clock, and
// every report comes in a later frame, as the real SDK's do. Its views need
// the game's look (the BoardTheme theme) in the run's template library.
class HouseAdNetwork final : public IMaxSdk {
public:
    static constexpr const char* kNetworkName = "Glyphica House Ads";

    // Makes its views describable; the network does it itself when a run has not.
    static void RegisterViews(Engine::ComponentRegistry& registry);

    HouseAdNetwork(HouseAdNetworkSettings settings, std::shared_ptr<INetworkReachability> reachability);
    ~HouseAdNetwork() override;

    // House adverts are the game's own: there is nobody to tell who plays nor
    // anything to personalise, so the key, the user and the consent are only noted.
    void SetSdkKey(const std::string& sdkKey) override;
    void SetUserId(const std::string& userId) override;
    void InitializeSdk() override;
    void SetVerboseLogging(bool enabled) override { _verbose = enabled; }
    void SetHasUserConsent(bool hasUserConsent) override;
    void SetDoNotSell(bool doNotSell) override;
    bool IsInitialized() const override { return _initialized; }

    void LoadRewardedAd(const std::string& adUnitId) override;
    void LoadInterstitial(const std::string& adUnitId) override;
    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, Engine::Color color) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId) override;
    void ShowInterstitial(const std::string& adUnitId) override;

    // What it shows, for the tests and the driver.
    HouseAdFullscreenView* fullscreenView() const { return _fullscreen.get(); }
    HouseAdBannerView* bannerView() const;
    bool bannerShown() const;

private:
    enum class Format { Rewarded, Interstitial, Banner };
    enum class State { Empty, Loading, Loaded };

    // One ad unit: its advert, once loaded.
    struct Unit {
        Format format = Format::Interstitial;
        State state = State::Empty;
        Engine::Subscription loadTimer;
        AdInfo info;
        HouseAdCard card;
    };
    // A view of ours while it exists.
    template <class View> struct ViewRef {
        View* view = nullptr;
        std::shared_ptr<const bool> alive;
        View* get() const { return alive && *alive ? view : nullptr; }
    };
    struct BannerSlot {
        BannerPosition position = BannerPosition::BottomCenter;
        Engine::Color background = Engine::Color::Clear();
        bool shown = false;
        ViewRef<HouseAdBannerView> view;
        std::uint64_t generation = 0; // the templates' generation it was made at
    };

    void Load(const std::string& adUnitId, Format format);
    void FinishLoad(const std::string& adUnitId);
    void Show(const std::string& adUnitId, Format format);
    void CloseFullscreen();
    // The banner's view, showing the unit's advert; made when first needed.
    void PlaceBanner(const std::string& adUnitId);
    void DestroyViews();
    bool Offline() const;
    void OpenLink(const std::string& link) const;
    float BannerHeightPixels() const;
    void Later(std::function<void()> report);
    void Note(const std::string& line) const;

    HouseAdNetworkSettings _settings;
    std::shared_ptr<INetworkReachability> _reachability;
    bool _initializing = false;
    bool _initialized = false;
    bool _verbose = false;
    std::map<std::string, Unit> _units;
    std::map<std::string, BannerSlot> _banners;
    ViewRef<HouseAdFullscreenView> _fullscreen;
    Engine::Subscription _startTimer;
    std::mt19937 _fills;
    std::size_t _nextCard = 0;
    int _impressions = 0;
    // Reports still to come; they go with the network.
    NextFrame _later;
};

} // namespace Platform
