/*
 * Runs a lesson layer made of a background, a card, an invitation to tap and a list of focuses,
 * each an image holding a copy of a cell or letter. Both CreateFocusTransform overloads place a
 * focus and record it in _focuses; Show and Hide fade that list, and FollowFocuses lays it out
 * again from the same records. The records keep plain pointers to the sources, which must outlive
 * the focuses whenever FollowFocuses is called. The _shown flag decides whether taps are passed on
 * and how opaque a new focus starts.
 */
#include "game/puzzle/TutorialOverlay.h"

#include "engine/Runtime.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyRouter.h"
#include "engine/ui/Label.h"
#include "game/puzzle/PlayfieldCell.h"
#include "game/ui/TransformExtension.h"

#include <algorithm>

using Engine::Tweens;

namespace {
// Shrinks a rectangle placed by PlaceOver by `inset` on every side.
void Inset(Engine::RectTransform& target, float inset)
{
    // The size loses the inset on two sides but the position moves by one: 40 by 40 at (10, 10)
    // with inset 2 becomes 36 by 36 at (12, 12). This relies on the anchored position naming the
    // low corner.
    target.SetSizeDelta(target.sizeDelta() - Engine::Vector2{2.0f * inset, 2.0f * inset});
    target.SetAnchoredPosition(target.anchoredPosition() + Engine::Vector2{inset, inset});
}

// `copy` takes the world place and size of `source`, keeping its own layout size (it scales instead).
void MatchWorld(Engine::RectTransform& copy, const Engine::RectTransform& source)
{
    copy.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    copy.SetPivot({0.5f, 0.5f});
    copy.SetSizeDelta(source.rect().size());
    // Scale one comes first, so the corners read below give the unscaled width; on a repeated call
    // the copy would otherwise be measured at its previous scale.
    copy.SetLocalScale(Engine::Vector3{1.0f, 1.0f, 1.0f});
    const auto wanted = source.GetWorldCorners();
    const auto shown = copy.GetWorldCorners();
    const float shownWidth = shown[2].x - shown[0].x;
    // If the source is 60 wide in the world and the copy shows 120, k is 0.5. Width alone sets the
    // scale for both axes, and a copy without width keeps scale one.
    const float k = shownWidth > 0.0f ? (wanted[2].x - wanted[0].x) / shownWidth : 1.0f;
    copy.SetLocalScale(Engine::Vector3{k, k, 1.0f});
    // Corners 0 and 2 lie opposite each other, so their midpoint is the source's centre, matching
    // the copy's centred pivot.
    copy.SetPosition((wanted[0] + wanted[2]) * 0.5f);
}
} // namespace

void TutorialOverlay::Register(Engine::ComponentRegistry& registry)
{
    using Self = TutorialOverlay;
    registry.Add<TutorialOverlay>("TutorialOverlay")
        .Reference("background", &Self::_imgBackground)
        .Reference("fadeGroup", &Self::_fadeGroup)
        .Reference("tapToContinue", &Self::_lblTapToContinue)
        .Reference("text", &Self::_lblText)
        .Reference("focusTemplate", &Self::_focusTemplate);
}

void TutorialOverlay::Awake()
{
    if (_focusTemplate) {
        // The template's own alpha becomes the opacity that focuses fade to. The template is then
        // switched off and serves only to be copied.
        _focusOpacity = _focusTemplate->alpha();
        _focusTemplate->gameObject().SetActive(false);
    }
}

void TutorialOverlay::OnEnable()
{
    if (Engine::Button* button = GetComponent<Engine::Button>())
        button->onClick.Subscribe(*this, [this] {
            // Hide clears the flag at the start of its fade, so a tap on the fading overlay raises
            // nothing.
            if (_shown)
                onPressed.Raise();
        });
    Engine::KeyRouter::Of(Engine::Runtime::Current()).Listen(*this, [this](Engine::KeyCode key) {
        if (key == Engine::KeyCode::Back)
            onBackPressed.Raise();
        // Letters and arrows stop here: nothing under the lesson is typed into. Tab, Enter
        // and Space go on to the focus ring, which reaches the lesson's own buttons.
        return key == Engine::KeyCode::Back || Engine::LetterOfKey(key) || key == Engine::KeyCode::LeftArrow ||
               key == Engine::KeyCode::RightArrow || key == Engine::KeyCode::UpArrow || key == Engine::KeyCode::DownArrow;
    });
}

void TutorialOverlay::Show()
{
    _shown = true;
    gameObject().SetActive(true);
    if (_imgBackground)
        Tweens::Fade(*_imgBackground, kBackgroundOpacity, kFadeDuration).From(0.0f);
    if (_fadeGroup)
        Tweens::Fade(*_fadeGroup, 1.0f, kFadeDuration).From(0.0f);
    if (_lblTapToContinue)
        Tweens::Fade(*_lblTapToContinue, 1.0f, kFadeDuration).From(0.0f);
    // Focuses made before Show start at alpha zero and fade in here; those made later get their
    // full opacity in NewFocus.
    for (const Focus& focus : _focuses)
        Tweens::Fade(*focus.image, _focusOpacity, kFadeDuration).From(0.0f);
}

void TutorialOverlay::Hide(std::function<void()> onComplete)
{
    // A second Hide, or one before Show, returns here and its callback is never called.
    if (!_shown)
        return;
    _shown = false;
    if (_imgBackground)
        Tweens::Fade(*_imgBackground, 0.0f, kFadeDuration);
    if (_fadeGroup)
        Tweens::Fade(*_fadeGroup, 0.0f, kFadeDuration);
    for (const Focus& focus : _focuses)
        Tweens::Fade(*focus.image, 0.0f, kFadeDuration);
    auto finish = [this, onComplete = std::move(onComplete)] {
        // The callback runs before the focuses are cleared, so it can still use the cell copies.
        if (onComplete)
            onComplete();
        ClearFocuses();
        gameObject().SetActive(false);
    };
    // The invitation's fade carries the finish. Without an invitation the overlay finishes at once
    // and the other fades are not waited for.
    if (!_lblTapToContinue) {
        finish();
        return;
    }
    Tweens::Kill(_lblTapToContinue);
    Tweens::Fade(*_lblTapToContinue, 0.0f, kFadeDuration).OnComplete(std::move(finish));
}

Engine::Image& TutorialOverlay::NewFocus()
{
    Engine::Image& focus = Engine::TemplateLibrary::Current().Instantiate(*_focusTemplate, _focusTemplate->gameObject().parent());
    // Awake switched the template off, so the copy is switched on explicitly.
    focus.gameObject().SetActive(true);
    focus.SetAlpha(_shown ? _focusOpacity : 0.0f);
    return focus;
}

void TutorialOverlay::PlaceFocus(Engine::RectTransform& place, const Engine::RectTransform& source, bool letter, bool isLockers)
{
    TransformExtension::PlaceOver(place, source);
    if (isLockers)
        Inset(place, 2.0f);
    if (!letter)
        return;
    // A letter's label spans its clue's width (or height); the focus is a square round the letter.
    const Engine::Vector2 span = place.sizeDelta();
    // The square keeps the label's centre: a span of 100 by 20 gives a side of 32, and the
    // position moves by (34, -6), so the centre stays at (50, 10) from the old corner.
    const float side = std::min(span.x, span.y) * kLetterFocusShare;
    place.SetAnchoredPosition(place.anchoredPosition() + (span - Engine::Vector2{side, side}) * 0.5f);
    place.SetSizeDelta({side, side});
}

PlayfieldCell* TutorialOverlay::CreateFocusTransform(const PlayfieldCell& cell, bool isLockers)
{
    if (!_focusTemplate)
        return nullptr;
    Engine::Image& focus = NewFocus();
    focus.gameObject().SetName("Focus " + cell.gameObject().name());
    PlaceFocus(focus.rectTransform(), cell.rectTransform(), false, isLockers);
    PlayfieldCell& copy = Engine::TemplateLibrary::Current().Instantiate(cell, &focus.gameObject());
    copy.gameObject().SetName("Lesson " + cell.gameObject().name());
    copy.isTutorialLockersButton = isLockers;
    if (Engine::Image* background = copy.background())
        background->SetEnabled(isLockers);
    // The lesson's answer is pressed, by tap or by the keyboard's focus ring.
    if (Engine::Button* button = isLockers ? copy.GetComponent<Engine::Button>() : nullptr)
        button->SetFocusable(true);
    // The copy is a child of the focus, so it is matched only after the focus has its final place.
    MatchWorld(copy.rectTransform(), cell.rectTransform());
    // The letter and lockers flags are stored so that FollowFocuses repeats the same shaping and
    // inset.
    _focuses.push_back({&focus, &copy.rectTransform(), &cell.rectTransform(), false, isLockers});
    _cellCopies.push_back(&copy);
    return &copy;
}

void TutorialOverlay::CreateFocusTransform(const Engine::Label& letter)
{
    if (!_focusTemplate)
        return;
    Engine::Image& focus = NewFocus();
    focus.gameObject().SetName("Focus letter");
    PlaceFocus(focus.rectTransform(), letter.rectTransform(), true, false);
    Engine::Label& copy = Engine::TemplateLibrary::Current().Instantiate(letter, &focus.gameObject());
    MatchWorld(copy.rectTransform(), letter.rectTransform());
    _focuses.push_back({&focus, &copy.rectTransform(), &letter.rectTransform(), true, false});
}

void TutorialOverlay::FollowFocuses()
{
    for (const Focus& focus : _focuses) {
        PlaceFocus(focus.image->rectTransform(), *focus.source, focus.letter, focus.isLockers);
        MatchWorld(*focus.copy, *focus.source);
    }
}

void TutorialOverlay::PlaceCard(const Engine::Rect& area)
{
    const auto place = [](Engine::RectTransform& part, const Engine::Rect& at) {
        // With anchors at the parent's low corner and a centred pivot, a rectangle's centre serves
        // directly as the anchored position.
        part.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        part.SetPivot({0.5f, 0.5f});
        part.SetSizeDelta(at.size());
        part.SetAnchoredPosition(at.center());
    };
    // The invitation along the foot, the card filling what is above it.
    float cardBottom = area.y;
    if (_lblTapToContinue) {
        Engine::RectTransform& tap = _lblTapToContinue->rectTransform();
        const float height = std::min(tap.rect().height, area.height * 0.2f);
        place(tap, {area.x, area.y + kCardMargin, area.width, height});
        cardBottom = area.y + kCardMargin + height;
    }
    if (_fadeGroup) {
        Engine::RectTransform& card = _fadeGroup->rectTransform();
        // In an area 1000 high starting at 0, an invitation 100 high sits at 12 and ends at 112,
        // so the card may take at most 1000 - 112 - 12 = 876. A smaller card keeps its height and
        // sits at the top.
        const float height = std::min(card.rect().height, area.yMax() - cardBottom - kCardMargin);
        place(card, {area.x + kCardSideMargin, area.yMax() - kCardMargin - height, area.width - 2.0f * kCardSideMargin, height});
    }
}

void TutorialOverlay::ClearFocuses()
{
    Engine::Runtime& runtime = Engine::Runtime::Current();
    // Each copy sits under its focus image and goes with it, so both lists are emptied together to
    // leave no stale pointers.
    for (const Focus& focus : _focuses)
        runtime.Destroy(focus.image->gameObject());
    _focuses.clear();
    _cellCopies.clear();
}

std::string TutorialOverlay::text() const { return _lblText ? _lblText->text() : std::string(); }
