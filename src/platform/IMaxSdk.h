#pragma once

#include "engine/Color.h"
#include "engine/Event.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Platform {

class INetworkReachability;
struct HouseAdNetworkSettings;

// The advertising mediation SDK: its start, consent flags, one ad unit per
// format with load, readiness and show, the banner, and its reports. Every
// report is raised on the main thread, after the call that caused it has
// returned.
class IMaxSdk {
public:
    enum class BannerPosition { TopCenter, BottomCenter };

    // Why a load or a show failed; the name is the error's text.
    enum class ErrorCode { Unspecified, NoFill, NoNetwork, AdLoadFailed, AdDisplayFailed, FullscreenAdNotReady, FullscreenAdAlreadyShowing };
    struct ErrorInfo {
        ErrorCode code = ErrorCode::Unspecified;
        std::string message;
    };

    // One advert impression as the SDK describes it.
    struct AdInfo {
        std::string adUnitIdentifier;
        std::string adFormat;
        std::string networkName;
        std::string networkPlacement;
        std::string placement;
        std::string creativeIdentifier;
        double revenue = 0; // US dollars
        std::string revenuePrecision;
        nlohmann::json waterfallInfo = nlohmann::json::object();
    };

    struct Reward {
        std::string label;
        std::int32_t amount = 0;
    };

    struct SdkConfiguration {
        bool isSuccessfullyInitialized = false;
        std::string countryCode;
    };

    // The reports of each format. An impression record may be missing (null).
    struct RewardedReports {
        Engine::Event<const std::string&, const AdInfo*> OnAdLoadedEvent;
        Engine::Event<const std::string&, const ErrorInfo&> OnAdLoadFailedEvent;
        Engine::Event<const std::string&, const AdInfo*> OnAdDisplayedEvent;
        Engine::Event<const std::string&, const ErrorInfo&, const AdInfo*> OnAdDisplayFailedEvent;
        Engine::Event<const std::string&, const AdInfo*> OnAdClickedEvent;
        Engine::Event<const std::string&, const AdInfo*> OnAdHiddenEvent;
        Engine::Event<const std::string&, const Reward&, const AdInfo*> OnAdReceivedRewardEvent;
        Engine::Event<const std::string&, const AdInfo*> OnAdRevenuePaidEvent;
        Engine::Event<const std::string&, const std::string&, const AdInfo*> OnAdReviewCreativeIdGeneratedEvent;
    };
    struct InterstitialReports {
        Engine::Event<const std::string&, const AdInfo*> OnAdLoadedEvent;
        Engine::Event<const std::string&, const ErrorInfo&> OnAdLoadFailedEvent;
        Engine::Event<const std::string&, const ErrorInfo&, const AdInfo*> OnAdDisplayFailedEvent;
        Engine::Event<const std::string&, const AdInfo*> OnAdClickedEvent;
        Engine::Event<const std::string&, const AdInfo*> OnAdHiddenEvent;
        Engine::Event<const std::string&, const AdInfo*> OnAdRevenuePaidEvent;
        Engine::Event<const std::string&, const std::string&, const AdInfo*> OnAdReviewCreativeIdGeneratedEvent;
    };
    struct BannerReports {
        Engine::Event<const std::string&, const AdInfo*> OnAdLoadedEvent;
        Engine::Event<const std::string&, const ErrorInfo&> OnAdLoadFailedEvent;
        Engine::Event<const std::string&, const AdInfo*> OnAdClickedEvent;
        Engine::Event<const std::string&, const AdInfo*> OnAdRevenuePaidEvent;
        Engine::Event<const std::string&, const std::string&, const AdInfo*> OnAdReviewCreativeIdGeneratedEvent;
    };
    struct MRecReports {
        Engine::Event<const std::string&, const AdInfo*> OnAdRevenuePaidEvent;
        Engine::Event<const std::string&, const std::string&, const AdInfo*> OnAdReviewCreativeIdGeneratedEvent;
    };

    static constexpr std::string_view ErrorCodeName(ErrorCode code)
    {
        switch (code) {
        case ErrorCode::NoFill: return "NoFill";
        case ErrorCode::NoNetwork: return "NoNetwork";
        case ErrorCode::AdLoadFailed: return "AdLoadFailed";
        case ErrorCode::AdDisplayFailed: return "AdDisplayFailed";
        case ErrorCode::FullscreenAdNotReady: return "FullscreenAdNotReady";
        case ErrorCode::FullscreenAdAlreadyShowing: return "FullscreenAdAlreadyShowing";
        case ErrorCode::Unspecified: break;
        }
        return "Unspecified";
    }

    virtual ~IMaxSdk() = default;

    // The desktop's: our own house-ad network; offline (by `reachability`) nothing fills.
    static std::shared_ptr<IMaxSdk> ForThisDevice(HouseAdNetworkSettings settings, std::shared_ptr<INetworkReachability> reachability);

    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    // Reports OnSdkInitializedEvent once.
    virtual void InitializeSdk() = 0;
    virtual void SetVerboseLogging(bool enabled) = 0;
    virtual void SetHasUserConsent(bool hasUserConsent) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;
    virtual bool IsInitialized() const = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    // Loads the banner and reports it loaded; it shows once ShowBanner is called.
    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, Engine::Color color) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    // A loaded advert can be shown now.
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId) = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;

    Engine::Event<const SdkConfiguration&> OnSdkInitializedEvent;
    RewardedReports Rewarded;
    InterstitialReports Interstitial;
    BannerReports Banner;
    MRecReports MRec;
};

} // namespace Platform
