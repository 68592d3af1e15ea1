/*
 * Fills a banner strip from an advert card and keeps it against the top or bottom of the safe
 * area. Show stores the side and two callbacks, writes the card into the parts and calls Place;
 * Update calls Place again, so the strip follows a changed height or canvas. The click handler
 * reads the stored callback when the button fires, so the latest Show decides what a click does.
 */
#include "platform/HouseAdBannerView.h"

#include "engine/RectTransform.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <algorithm>

namespace Platform {

using Engine::Button;
using Engine::Image;
using Engine::Label;

void HouseAdBannerView::Register(Engine::ComponentRegistry& registry)
{
    registry.Add<HouseAdBannerView>("HouseAdBannerView")
        .Reference("strip", &HouseAdBannerView::_parts, &HouseAdBannerView::Parts::strip)
        .Reference("background", &HouseAdBannerView::_parts, &HouseAdBannerView::Parts::background)
        .Reference("art", &HouseAdBannerView::_parts, &HouseAdBannerView::Parts::art)
        .Reference("title", &HouseAdBannerView::_parts, &HouseAdBannerView::Parts::title)
        .Reference("callToAction", &HouseAdBannerView::_parts, &HouseAdBannerView::Parts::callToAction)
        .Reference("button", &HouseAdBannerView::_parts, &HouseAdBannerView::Parts::button);
}

// The alive flag is left to its initializer, so the copy gets its own; a shared flag would report
// the copy as gone once the original is destroyed.
HouseAdBannerView::HouseAdBannerView(const HouseAdBannerView& other) : Engine::ComponentOf<HouseAdBannerView>(other), _parts(other._parts) {}

// The banner hides by going inactive, which ends the view's subscriptions: they are made on every show.
void HouseAdBannerView::OnEnable()
{
    if (_parts.button)
        _parts.button->onClick.Subscribe(*this, [this] {
            if (_onClicked)
                _onClicked();
        });
}

void HouseAdBannerView::Show(const HouseAdCard& card, bool top, std::function<float()> heightPixels, std::function<void()> onClicked)
{
    _top = top;
    _heightPixels = std::move(heightPixels);
    _onClicked = std::move(onClicked);
    if (_parts.art)
        _parts.art->SetSprite(card.art);
    if (_parts.title)
        _parts.title->SetText(card.title);
    if (_parts.callToAction)
        _parts.callToAction->SetText(card.callToAction);
    Place();
}

void HouseAdBannerView::SetBackgroundColor(Engine::Color color)
{
    if (_parts.background)
        _parts.background->SetColor(color);
}

// Its height and the safe area change in frames that run anyway (a resize, the advert's own).
void HouseAdBannerView::Update()
{
    Place();
    Sleep();
}

void HouseAdBannerView::Place()
{
    const auto* canvas = GetComponent<Engine::Canvas>();
    if (!_parts.strip || !canvas)
        return;
    // Pixels become canvas units: 150 pixels at a scale factor of 3 make 50. A missing callback or
    // a negative height gives a strip of no height, and the floor under the scale factor prevents
    // a division by zero.
    const float pixels = _heightPixels ? _heightPixels() : 0.0f;
    const float height = std::max(0.0f, pixels) / std::max(canvas->scaleFactor(), 1e-6f);
    // The strip sits on the safe area's edge, where the game reserves its space.
    const Engine::Rect safe = canvas->SafeArea();
    const float edge = _top ? safe.yMax() - height : safe.y;
    // Both anchors lie on the canvas's bottom edge, so the offsets count from its left and right
    // ends: on a canvas 1000 wide with a safe area from 40 to 960 they are 40 and -40.
    _parts.strip->SetAnchors({0, 0}, {1, 0});
    _parts.strip->SetPivot({0.5f, 0});
    _parts.strip->SetOffsetMin({safe.x, edge});
    _parts.strip->SetOffsetMax({safe.xMax() - canvas->size().x, edge + height});
}

} // namespace Platform
