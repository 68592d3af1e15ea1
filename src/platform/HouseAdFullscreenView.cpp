/*
 * Runs one full-screen advert from its countdown to its close. Show resets the state and fills the
 * parts, Update counts the seconds down, and Refresh turns the remaining time into the close
 * button, progress bar and caption. The same countdown means different things by kind: it holds
 * back an interstitial's close button, but a rewarded video's reward. Buttons and the back key
 * only call the handlers given to Show, which decide what happens outside the view.
 */
#include "platform/HouseAdFullscreenView.h"

#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyRouter.h"
#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Platform {

using Engine::Button;
using Engine::Image;
using Engine::Label;

namespace {

// Rounds up, so 4.2 seconds read "5" and "0" appears only when no time is left; negative input
// also gives "0".
std::string WholeSeconds(float seconds) { return std::to_string(static_cast<int>(std::ceil(std::max(seconds, 0.0f)))); }

// Replaces the first "{0}" only: "Wait {0} s" with "5" becomes "Wait 5 s". A text without the mark
// comes back unchanged.
std::string WithSeconds(std::string text, const std::string& seconds)
{
    if (const std::size_t at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, seconds);
    return text;
}

void SetText(Label* label, const std::string& text)
{
    if (label)
        label->SetText(text);
}

void SetShown(Engine::Component* part, bool shown)
{
    if (part)
        part->gameObject().SetActive(shown);
}

} // namespace

void HouseAdFullscreenView::Register(Engine::ComponentRegistry& registry)
{
    registry.Add<HouseAdFullscreenView>("HouseAdFullscreenView")
        .Reference("safe", &HouseAdFullscreenView::_parts, &HouseAdFullscreenView::Parts::safe)
        .Reference("art", &HouseAdFullscreenView::_parts, &HouseAdFullscreenView::Parts::art)
        .Reference("title", &HouseAdFullscreenView::_parts, &HouseAdFullscreenView::Parts::title)
        .Reference("text", &HouseAdFullscreenView::_parts, &HouseAdFullscreenView::Parts::text)
        .Reference("callToAction", &HouseAdFullscreenView::_parts, &HouseAdFullscreenView::Parts::callToAction)
        .Reference("card", &HouseAdFullscreenView::_parts, &HouseAdFullscreenView::Parts::card)
        .Reference("btnCallToAction", &HouseAdFullscreenView::_parts, &HouseAdFullscreenView::Parts::btnCallToAction)
        .Reference("btnClose", &HouseAdFullscreenView::_parts, &HouseAdFullscreenView::Parts::btnClose)
        .Reference("closeCountdown", &HouseAdFullscreenView::_parts, &HouseAdFullscreenView::Parts::closeCountdown)
        .Reference("progressBar", &HouseAdFullscreenView::_parts, &HouseAdFullscreenView::Parts::progressBar)
        .Reference("progressFill", &HouseAdFullscreenView::_parts, &HouseAdFullscreenView::Parts::progressFill)
        .Reference("caption", &HouseAdFullscreenView::_parts, &HouseAdFullscreenView::Parts::caption)
        .Value<std::string>("captions.interstitial", [](HouseAdFullscreenView& self, const std::string& text) { self._captions.interstitial = text; })
        .Value<std::string>("captions.rewardCountdown",
                            [](HouseAdFullscreenView& self, const std::string& text) { self._captions.rewardCountdown = text; })
        .Value<std::string>("captions.rewardEarned", [](HouseAdFullscreenView& self, const std::string& text) { self._captions.rewardEarned = text; });
}

// The copy starts with its own alive flag, no handlers and no countdown, so it cannot report
// clicks or a close for the original's advert.
HouseAdFullscreenView::HouseAdFullscreenView(const HouseAdFullscreenView& other)
    : Engine::ComponentOf<HouseAdFullscreenView>(other), _parts(other._parts), _captions(other._captions)
{
}

// The card and the call-to-action button share one handler. It reads _handlers at the click, so
// handlers that Show stores after this subscription still take effect.
void HouseAdFullscreenView::Awake()
{
    const auto clicked = [this] {
        if (_handlers.onClicked)
            _handlers.onClicked();
    };
    if (_parts.card)
        _parts.card->onClick.Subscribe(*this, clicked);
    if (_parts.btnCallToAction)
        _parts.btnCallToAction->onClick.Subscribe(*this, clicked);
    if (_parts.btnClose)
        _parts.btnClose->onClick.Subscribe(*this, [this] { Close(); });
}

void HouseAdFullscreenView::OnEnable()
{
    // Back closes it; the advert is the top layer, so what lies under it hears no key.
    Engine::KeyRouter::Of(Engine::Runtime::Current()).Listen(*this, [this](Engine::KeyCode key) {
        if (key != Engine::KeyCode::Back)
            return false;
        // The answer of Close is ignored: Back pressed before the close button is offered still
        // counts as handled, though the advert stays open.
        Close();
        return true;
    });
}

void HouseAdFullscreenView::Show(Kind kind, const HouseAdCard& card, float seconds, Handlers handlers)
{
    _kind = kind;
    // A negative time counts as zero, which lets an interstitial be closed at once. The state must
    // be set before Refresh below, which derives the visible parts from it.
    _seconds = std::max(seconds, 0.0f);
    _secondsLeft = _seconds;
    _rewarded = false;
    _closed = false;
    _handlers = std::move(handlers);
    if (_parts.art)
        _parts.art->SetSprite(card.art);
    SetText(_parts.title, card.title);
    SetText(_parts.text, card.text);
    SetText(_parts.callToAction, card.callToAction);
    if (_parts.progressBar)
        _parts.progressBar->SetActive(kind == Kind::Rewarded);
    Refresh();
    FitSafeArea();
}

// A rewarded video can be closed from the start; an interstitial only at zero seconds. Once
// closed, neither can be closed again.
bool HouseAdFullscreenView::closeOffered() const { return !_closed && (_kind == Kind::Rewarded || _secondsLeft <= 0.0f); }

bool HouseAdFullscreenView::Close()
{
    if (!closeOffered())
        return false;
    // Set before the handler runs, so a second close, even from within the handler, is refused and
    // onClosed is called once per Show. The handler may destroy the view's object, so no member is
    // touched after it.
    _closed = true;
    if (_handlers.onClosed)
        _handlers.onClosed();
    return true;
}

void HouseAdFullscreenView::Update()
{
    // Comes before the early return, so the layout is still fitted in an update after the
    // countdown has ended.
    FitSafeArea();
    if (_closed || _secondsLeft <= 0.0f) {
        Sleep();
        return;
    }
    // Unscaled time keeps the countdown independent of the game's time scale. The result stops at
    // exactly zero, so the next update takes the early return above and the reward is not reported
    // twice.
    _secondsLeft = std::max(0.0f, _secondsLeft - Engine::Time::unscaledDeltaTime());
    if (_secondsLeft <= 0.0f && _kind == Kind::Rewarded) {
        _rewarded = true;
        if (_handlers.onRewarded)
            _handlers.onRewarded();
    }
    Refresh();
}

// Called by Show and after each countdown step. For an interstitial the countdown label and the
// close button take turns: the label shows while time is left, the button afterwards.
void HouseAdFullscreenView::Refresh()
{
    const bool counting = _secondsLeft > 0.0f;
    SetShown(_parts.btnClose, closeOffered());
    SetShown(_parts.closeCountdown, _kind == Kind::Interstitial && counting);
    SetText(_parts.closeCountdown, WholeSeconds(_secondsLeft));
    // With 15 seconds in all and 6 left, the bar is 0.6 full. A total of zero gives a full bar
    // instead of a division by zero.
    if (_parts.progressFill)
        _parts.progressFill->SetFillAmount(_seconds > 0.0f ? 1.0f - _secondsLeft / _seconds : 1.0f);
    const std::string& caption = _kind == Kind::Interstitial ? _captions.interstitial
                                 : counting                   ? _captions.rewardCountdown
                                                              : _captions.rewardEarned;
    SetText(_parts.caption, WithSeconds(caption, WholeSeconds(_secondsLeft)));
}

void HouseAdFullscreenView::FitSafeArea()
{
    const auto* canvas = GetComponent<Engine::Canvas>();
    if (!_parts.safe || !canvas)
        return;
    const Engine::Rect safe = canvas->SafeArea();
    const Engine::Vector2 size = canvas->size();
    // The upper offset is measured back from the canvas's far corner: on a canvas of 1000 by 2000
    // with a safe area from (0, 60) to (1000, 1900), the offsets are (0, 60) and (0, -100). This
    // relies on the part's anchors spanning the whole canvas, which are not set here.
    _parts.safe->SetOffsetMin({safe.x, safe.y});
    _parts.safe->SetOffsetMax({safe.xMax() - size.x, safe.yMax() - size.y});
}

} // namespace Platform
