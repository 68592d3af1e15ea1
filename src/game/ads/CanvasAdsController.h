#pragma once

#include "engine/ComponentOf.h"
#include "engine/Event.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"
#include "game/ads/AdsManagerSettings.h"
#include "game/ads/AdsType.h"

#include <string>

namespace Engine {
class Button;
class ComponentRegistry;
class Image;
class RectTransform;
} // namespace Engine

// The layer above every screen that the ads manager makes once: the strips
// kept for the banner at the top and bottom of the safe area, as tall as the
// banner; and the cover that hides the game from the moment a full-screen
// advert is asked for, with a spinner until the advert is up and a close
// button for when it takes too long. Its parts come from Templates/CanvasAds.json.
class CanvasAdsController : public Engine::ComponentOf<CanvasAdsController> {
public:
    struct SafeArea {
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;
    };

    // The player closed the cover; with the kind of advert it covered.
    static inline Engine::Event<AdsType> OnClosedManually{Engine::kClassWide};

    static void Register(Engine::ComponentRegistry& registry);

    // Once only; `bannerSizeFactor` is the banner's share of the layer's height.
    void Initialize(float bannerSizeFactor);

    // The placeholder at that edge.
    void ShowBanner(BannerPosition position);
    void HideBanner();
    void ShowInterstitial(const std::string& placement);
    void ShowRewarded();
    void HideSpinner();
    void HideFullscreenAd();
    void BtnFullscreenClosePressed();

    bool isFullScreenAdsShowing() const;
    bool initialized() const { return _initialized; }
    AdsType adsType() const { return _adsType; }
    bool spinnerShown() const;
    bool closeOffered() const;
    // Until the close button is offered; -1 when no countdown runs.
    float closeSecondsLeft() const { return _showBtnCloseCooldown; }
    // The placeholder shown, Top or Bottom edge; false for both when the banner is hidden.
    bool bannerTopShown() const;
    bool bannerBottomShown() const;
    float bannerHeight() const;
    const SafeArea& safeArea() const { return _safeArea; }

    void OnEnable() override;
    void Update() override;

private:
    void ShowFullscreen(AdsType type);
    void UpdateContentLayout();
    static void DebugLog(const std::string& message);

    Engine::RectTransform* _contentTransform = nullptr;
    Engine::RectTransform* _fullscreenTransform = nullptr;
    Engine::Image* _imgSpinner = nullptr;
    Engine::Button* _btnFullscreenClose = nullptr;
    Engine::RectTransform* _bannerTopTransform = nullptr;
    Engine::RectTransform* _bannerBottomTransform = nullptr;
    bool _initialized = false;
    Engine::RectTransform* _rectTransform = nullptr;
    float _bannerSizeFactor = 0.0f;
    AdsType _adsType = AdsType::Undefined;
    Engine::Rect _screenSafeRect;
    Engine::Vector2 _canvasSize;
    SafeArea _safeArea;
    float _showBtnCloseCooldown = -1.0f;
    // Game time at which the close button is offered.
    float _closeOfferedAt = 0.0f;
};
