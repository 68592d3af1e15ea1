/*
 * Fits a content rect into the part of the canvas left by the safe area and the banner.
 * UpdateContentLayout does all the work, called on enabling, on the two ads events, when the
 * banner setting changes and when Update finds a different screen or safe area. It fits the
 * canvases and takes measurements first, then places the content, then the covers, and raises its
 * event last so listeners see the finished layout.
 */
#include "game/ui/CanvasLayoutController.h"

#include "engine/RectTransform.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRebuilder.h"
#include "game/ads/AdsManager.h"
#include "game/device/DeviceInfo.h"

namespace {
bool Differs(Engine::Vector2 a, Engine::Vector2 b)
{
    // Compares squared lengths, which spares a square root: 1e-10 stands for a distance of
    // 0.00001.
    const Engine::Vector2 d{a.x - b.x, a.y - b.y};
    return d.x * d.x + d.y * d.y >= 1e-10f;
}
} // namespace

void CanvasLayoutController::Register(Engine::ComponentRegistry& registry)
{
    registry.Add<CanvasLayoutController>("CanvasLayoutController")
        .Reference("content", &CanvasLayoutController::_contentTransform)
        .Field("ignoreBanner", &CanvasLayoutController::_ignoreBanner)
        .References("coverScreen", &CanvasLayoutController::_coverScreen);
}

void CanvasLayoutController::SetIgnoreBanner(bool value)
{
    _ignoreBanner = value;
    UpdateContentLayout();
}

void CanvasLayoutController::Awake()
{
    _rectTransform = &rectTransform();
    _canvasScaler = GetComponent<Engine::CanvasScaler>();
}

void CanvasLayoutController::OnEnable()
{
    Engine::Canvas::FitRootCanvases(Engine::Runtime::Current().screen());
    if (_rectTransform)
        Engine::LayoutRebuilder::ForceRebuild(*_rectTransform);
    UpdateContentLayout();
    // The banner's room comes or goes with the testers' ads switch, and follows the banner's edge.
    AdsManager::OnAdsStateSwitchedFromCheatMenu.Subscribe(*this, [this] { UpdateContentLayout(); });
    AdsManager::OnBannerPositionChanged.Subscribe(*this, [this] { UpdateContentLayout(); });
}

// The screen changes only with a resize, which runs a frame of its own.
void CanvasLayoutController::Update()
{
    Sleep();
    if (Differs(DeviceInfo::screenSize(), _screenSize)) {
        UpdateContentLayout();
        return;
    }
    const Engine::Rect safe = DeviceInfo::screenSafeRect();
    if (Differs({safe.x, safe.y}, {_screenSafeRect.x, _screenSafeRect.y}) ||
        Differs({safe.width, safe.height}, {_screenSafeRect.width, _screenSafeRect.height}))
        UpdateContentLayout();
}

Engine::Vector2 CanvasLayoutController::CanvasSize() const
{
    const Engine::Vector2 reference =
        _canvasScaler ? _canvasScaler->referenceResolution() : Engine::CanvasScaler::kDefaultReferenceResolution;
    if (_screenSize.x <= 0.0f || _screenSize.y <= 0.0f || reference.x <= 0.0f)
        return reference;
    // Aspects here are height over width. With a reference of 1080x1920, a 1080x2400 screen is
    // taller and gives 1080x2400, while a 1536x2048 one keeps the height and gives 1440x1920.
    const float screenAspect = _screenSize.y / _screenSize.x;
    const float referenceAspect = reference.y / reference.x;
    if (screenAspect > referenceAspect)
        return {reference.x, screenAspect * reference.x};
    return {reference.y / screenAspect, reference.y};
}

void CanvasLayoutController::UpdateContentLayout()
{
    // The views laid out on the event below read the canvas at its new size.
    Engine::Canvas::FitRootCanvases(Engine::Runtime::Current().screen());
    // Stored before the early return, so that Update does not find the same difference again when
    // there is no content.
    _screenSize = DeviceInfo::screenSize();
    _screenSafeRect = DeviceInfo::screenSafeRect();
    if (!_contentTransform)
        return;
    const Engine::Vector2 canvas = CanvasSize();
    const AdsManager* ads = AdsManager::Instance();
    const float banner = ads && ads->bannerDisplayOn() ? AdsManager::bannerHeightFactor() * canvas.y : 0.0f;
    // Ignoring the banner swaps its height for a fixed reserve, which applies whether or not a
    // banner is on.
    const float reserve = _ignoreBanner ? kIgnoredBannerReserve : banner;
    const Engine::Rect& safe = _screenSafeRect;
    // The safe area is in fractions of the screen. On a canvas 2000 high, y = 0.05 and height =
    // 0.9 leave 100 at the bottom and 100 at the top, before the reserve is added to the banner's
    // edge.
    _safeArea.left = safe.x * canvas.x;
    _safeArea.right = (1.0f - safe.x - safe.width) * canvas.x;
    const bool top = AdsManager::bannerPosition() == BannerPosition::Top;
    _safeArea.top = (1.0f - safe.y - safe.height) * canvas.y + (top ? reserve : 0.0f);
    _safeArea.bottom = safe.y * canvas.y + (top ? 0.0f : reserve);
    _contentTransform->SetOffsetMin({_safeArea.left, _safeArea.bottom});
    _contentTransform->SetOffsetMax({-_safeArea.right, -_safeArea.top});
    // Covers come after the content's offsets, since a cover's parent may have moved with them.
    for (Engine::RectTransform* cover : _coverScreen)
        if (cover)
            CoverScreen(*cover);
    onContentLayoutChanged.Raise();
}

// Stretched over its parent, then pushed out by as much as the parent falls short of the canvas.
void CanvasLayoutController::CoverScreen(Engine::RectTransform& cover) const
{
    const Engine::RectTransform* parent = cover.parent();
    if (!parent || !_rectTransform)
        return;
    const Engine::Rect canvas = _rectTransform->WorldBounds();
    const Engine::Rect inside = parent->WorldBounds();
    const Engine::Vector2 scale = parent->lossyScale();
    if (scale.x == 0.0f || scale.y == 0.0f)
        return;
    cover.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // Bounds are in world units and offsets in the parent's own, hence the division. A parent
    // starting 40 to the right of the canvas edge at scale 2 gives a left offset of -20.
    cover.SetOffsetMin({(canvas.x - inside.x) / scale.x, (canvas.y - inside.y) / scale.y});
    cover.SetOffsetMax({(canvas.xMax() - inside.xMax()) / scale.x, (canvas.yMax() - inside.yMax()) / scale.y});
}
