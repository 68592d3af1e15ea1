/*
 * Runs the ad layer: switches its banner strips, its full-screen cover, the spinner and the close
 * button on and off, and fits its content to the safe area. Initialize must come first, since
 * Update sleeps and no layout is done on enabling until then. A full-screen request raises the
 * cover and sets a deadline; Update counts down to it and then offers the close button. The cover
 * goes either when the caller hides it or when the player closes it, and only the second raises
 * OnClosedManually.
 */
#include "game/ads/CanvasAdsController.h"

#include "engine/KeyCode.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyRouter.h"
#include "game/ads/AdsManagerSettings.h"
#include "game/device/DeviceInfo.h"
#include "game/ui/log/Log.h"

#include <cstdio>

namespace {

// Compares squared lengths, so the tolerance is a distance of 0.00001: a shift of 0.001 gives
// 0.000001 and counts, while float noise below the limit does not trigger a new layout.
bool Differs(Engine::Vector2 a, Engine::Vector2 b)
{
    const Engine::Vector2 d{a.x - b.x, a.y - b.y};
    return d.x * d.x + d.y * d.y >= 1e-10f;
}

bool Differs(const Engine::Rect& a, const Engine::Rect& b) { return Differs(a.min(), b.min()) || Differs(a.size(), b.size()); }

void SetShown(Engine::RectTransform* transform, bool shown)
{
    if (transform)
        transform->gameObject().SetActive(shown);
}

// Reads the object's own switch, whatever its parents are set to; a missing part counts as hidden.
bool Shown(const Engine::RectTransform* transform) { return transform && transform->gameObject().activeSelf(); }

std::string TwoDecimals(float value)
{
    // snprintf cuts a very large number to 31 characters instead of writing past the buffer.
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

std::string TwoDecimals(float a, float b) { return "(" + TwoDecimals(a) + ", " + TwoDecimals(b) + ")"; }

} // namespace

void CanvasAdsController::Register(Engine::ComponentRegistry& registry)
{
    registry.Add<CanvasAdsController>("CanvasAdsController")
        .Reference("content", &CanvasAdsController::_contentTransform)
        .Reference("fullscreen", &CanvasAdsController::_fullscreenTransform)
        .Reference("spinner", &CanvasAdsController::_imgSpinner)
        .Reference("btnClose", &CanvasAdsController::_btnFullscreenClose)
        .Reference("bannerTop", &CanvasAdsController::_bannerTopTransform)
        .Reference("bannerBottom", &CanvasAdsController::_bannerBottomTransform);
}

void CanvasAdsController::DebugLog(const std::string& message) { Log::Green("[CanvasAdsController] " + message); }

void CanvasAdsController::Initialize(float bannerSizeFactor)
{
    if (_initialized)
        return;
    DebugLog("Initialize bannerSizeFactor: " + std::to_string(bannerSizeFactor));
    _initialized = true;
    Engine::Runtime::Current().DontDestroyOnLoad(gameObject());
    // The layout below reads both this transform and the size factor, so they are set before it
    // runs.
    _rectTransform = &rectTransform();
    _bannerSizeFactor = bannerSizeFactor;
    // Update may already have put the component to sleep while it waited for this call.
    WakeUp();
    HideBanner();
    HideFullscreenAd();
    UpdateContentLayout();
    // Back presses the close button while it is offered. The cover is the top layer while it
    // shows, so no other key reaches what lies under it; they go to its focus ring.
    if (Engine::Canvas* cover = _fullscreenTransform ? _fullscreenTransform->gameObject().GetComponent<Engine::Canvas>() : nullptr)
        Engine::KeyRouter::Of(Engine::Runtime::Current()).Listen(*cover, [this](Engine::KeyCode key) {
            if (key != Engine::KeyCode::Back)
                return false;
            if (closeOffered())
                BtnFullscreenClosePressed();
            // Back is used up even before the button is offered, so it cannot close the cover
            // early.
            return true;
        });
}

void CanvasAdsController::OnEnable()
{
    if (_btnFullscreenClose)
        _btnFullscreenClose->onClick.Subscribe(*this, [this] { BtnFullscreenClosePressed(); });
    // Before Initialize there is no transform to measure. Later, the screen may have changed while
    // the layer was disabled.
    if (_initialized)
        UpdateContentLayout();
}

void CanvasAdsController::ShowBanner(BannerPosition position)
{
    DebugLog("ShowBanner");
    const bool top = position == BannerPosition::Top;
    // Both strips are set each time, so a change of edge never leaves the two on together.
    SetShown(_bannerTopTransform, top);
    SetShown(_bannerBottomTransform, !top);
}

void CanvasAdsController::HideBanner()
{
    DebugLog("HideBanner");
    SetShown(_bannerTopTransform, false);
    SetShown(_bannerBottomTransform, false);
}

void CanvasAdsController::ShowInterstitial(const std::string& placement)
{
    DebugLog("ShowInterstitial placement: " + placement);
    ShowFullscreen(AdsType::Interstitial);
}

void CanvasAdsController::ShowRewarded()
{
    DebugLog("ShowRewarded");
    ShowFullscreen(AdsType::Rewarded);
}

void CanvasAdsController::ShowFullscreen(AdsType type)
{
    _adsType = type;
    SetShown(_fullscreenTransform, true);
    _showBtnCloseCooldown = AdsManagerSettings::closeFullscreenAdsCooldown();
    // A fixed deadline: asked for at game time 12 with a cooldown of 5, the button is due at 17.
    _closeOfferedAt = Engine::Time::time() + _showBtnCloseCooldown;
    // Update sleeps while no countdown runs and would not see the new one.
    WakeUp();
    if (_imgSpinner)
        _imgSpinner->gameObject().SetActive(true);
}

void CanvasAdsController::HideSpinner()
{
    DebugLog("HideSpinner");
    if (_imgSpinner)
        _imgSpinner->gameObject().SetActive(false);
}

void CanvasAdsController::HideFullscreenAd()
{
    DebugLog("HideFullscreenAd");
    _adsType = AdsType::Undefined;
    // Stops the countdown, so Update does not offer the button after the cover has gone.
    _showBtnCloseCooldown = -1.0f;
    SetShown(_fullscreenTransform, false);
    if (_btnFullscreenClose)
        _btnFullscreenClose->gameObject().SetActive(false);
    HideSpinner();
}

void CanvasAdsController::BtnFullscreenClosePressed()
{
    if (!isFullScreenAdsShowing())
        return;
    // HideFullscreenAd clears the type, so it is copied for the event first. The event comes last,
    // so listeners find the cover already down.
    const AdsType covered = _adsType;
    HideFullscreenAd();
    OnClosedManually.Raise(covered);
}

bool CanvasAdsController::isFullScreenAdsShowing() const { return Shown(_fullscreenTransform); }

bool CanvasAdsController::spinnerShown() const { return _imgSpinner && _imgSpinner->gameObject().activeSelf(); }

bool CanvasAdsController::closeOffered() const { return _btnFullscreenClose && _btnFullscreenClose->gameObject().activeSelf(); }

bool CanvasAdsController::bannerTopShown() const { return Shown(_bannerTopTransform); }

bool CanvasAdsController::bannerBottomShown() const { return Shown(_bannerBottomTransform); }

float CanvasAdsController::bannerHeight() const
{
    // Either strip will do, as the layout gives both the same height; without strips the height is
    // 0.
    const Engine::RectTransform* banner = _bannerBottomTransform ? _bannerBottomTransform : _bannerTopTransform;
    return banner ? banner->sizeDelta().y : 0.0f;
}

void CanvasAdsController::Update()
{
    if (!_initialized) {
        Sleep(); // until Initialize
        return;
    }
    // Rotated or a new safe area: laid out again at once.
    if (Differs(_rectTransform->size(), _canvasSize) || Differs(DeviceInfo::screenSafeRect(), _screenSafeRect))
        UpdateContentLayout();
    // Zero or less means that no countdown runs: the cover is down, or its button has already been
    // offered.
    if (_showBtnCloseCooldown <= 0.0f) {
        // A new size or safe area runs a frame of its own.
        Sleep();
        return;
    }
    // Counted against the game clock: frames may be far apart while the advert is up.
    _showBtnCloseCooldown = _closeOfferedAt - Engine::Time::time();
    if (_showBtnCloseCooldown > 0.0f) {
        // Waking early, for a new size say, does no harm: what is left is worked out from the
        // deadline again. With the deadline at 17, a frame at 14.5 sleeps for another 2.5.
        SleepFor(_showBtnCloseCooldown);
        return;
    }
    if (_btnFullscreenClose)
        _btnFullscreenClose->gameObject().SetActive(true);
    Sleep();
}

void CanvasAdsController::UpdateContentLayout()
{
    DebugLog("UpdateContentLayout");
    // The canvases are fitted before the size is read, or the layout would use the old one.
    Engine::Canvas::FitRootCanvases(Engine::Runtime::Current().screen());
    _canvasSize = _rectTransform->size();
    _screenSafeRect = DeviceInfo::screenSafeRect();
    DebugLog("canvasSize: " + TwoDecimals(_canvasSize.x, _canvasSize.y));
    DebugLog("screenSafeRect: " + TwoDecimals(_screenSafeRect.x, _screenSafeRect.y) + " " +
             TwoDecimals(_screenSafeRect.width, _screenSafeRect.height));
    // Size and safe area are stored by now, so Update does not call for a layout on every frame
    // when there is no content.
    if (!_contentTransform)
        return;
    const float width = _canvasSize.x, height = _canvasSize.y;
    const float bannerHeight = _bannerSizeFactor * height;
    DebugLog("bannerHeight: " + TwoDecimals(bannerHeight));
    for (Engine::RectTransform* banner : {_bannerTopTransform, _bannerBottomTransform})
        if (banner)
            banner->SetSizeDelta({banner->sizeDelta().x, bannerHeight});
    // The safe area is given in shares of the screen, measured from the bottom left. On a layer
    // 2000 high, y 0.02 and height 0.93 give a bottom inset of 40 and a top inset of 2000 * 0.05 =
    // 100.
    const Engine::Rect& safe = _screenSafeRect;
    _safeArea.left = safe.x * width;
    _safeArea.bottom = safe.y * height;
    _safeArea.right = width * (1.0f - safe.x - safe.width);
    _safeArea.top = height * (1.0f - safe.y - safe.height);
    _contentTransform->SetOffsetMin({_safeArea.left, _safeArea.bottom});
    // The upper offset is measured from the top right anchor, so insets go in as negative values.
    _contentTransform->SetOffsetMax({-_safeArea.right, -_safeArea.top});
}
