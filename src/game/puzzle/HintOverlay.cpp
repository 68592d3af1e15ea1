/*
 * Runs the hint mode laid over the board: Show creates one target per cell the session offers, and
 * a tap on a target is raised as an event for the owner to act on. Initialize must come first,
 * since Show does nothing without a board. While shown, the board's own scrolling is off and
 * LateUpdate copies the overlay's scroll position to it. Hide fades everything out and leaves the
 * cleanup to ResetContent, which runs when the background's fade ends. The _enabled flag drops as
 * soon as Hide starts, so a closing overlay is still visible but no longer reacts to taps on
 * targets.
 */
#include "game/puzzle/HintOverlay.h"

#include "engine/Runtime.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/KeyRouter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "game/level/LevelSession.h"
#include "game/puzzle/HintTargetCell.h"
#include "game/puzzle/Playfield.h"
#include "game/puzzle/PlayfieldCell.h"
#include "game/ui/ButtonExt.h"
#include "game/ui/TransformExtension.h"

namespace {

Engine::RectTransform* BoardContent(const Playfield* playfield)
{
    // Null when any link of the chain is missing, so callers need a single check before using the
    // board's content.
    return playfield && playfield->scrollView() ? playfield->scrollView()->content() : nullptr;
}

} // namespace

void HintOverlay::Register(Engine::ComponentRegistry& registry)
{
    registry.Add<HintOverlay>("HintOverlay")
        .Reference("background", &HintOverlay::_parts, &HintOverlay::Parts::imgBackground)
        .Reference("maskBottom", &HintOverlay::_parts, &HintOverlay::Parts::imgMaskBottom)
        .Reference("scrollView", &HintOverlay::_parts, &HintOverlay::Parts::scrollView)
        .Reference("btnClose", &HintOverlay::_parts, &HintOverlay::Parts::btnClose)
        .Reference("hintText", &HintOverlay::_parts, &HintOverlay::Parts::hintText)
        .Reference("targetTemplate", &HintOverlay::_parts, &HintOverlay::Parts::targetTemplate);
}

HintOverlay::HintOverlay(const HintOverlay& other) : Engine::ComponentOf<HintOverlay>(other), _parts(other._parts) {}

void HintOverlay::Initialize(Playfield& playfield, const Engine::RectTransform& btnHint, const Engine::RectTransform& keyboard)
{
    _playfield = &playfield;
    _btnHint = &btnHint;
    _keyboard = &keyboard;
    if (_parts.imgBackground)
        _bgOpacity = _parts.imgBackground->alpha();
    PlaceOver();
    ResetContent();
}

void HintOverlay::PlaceOver()
{
    if (!_playfield)
        return;
    if (_parts.scrollView && _playfield->scrollView()) {
        TransformExtension::PlaceOver(_parts.scrollView->rectTransform(), _playfield->scrollView()->rectTransform());
        if (Engine::RectTransform* content = _parts.scrollView->content(); content && BoardContent(_playfield))
            content->CopyLayoutFrom(*BoardContent(_playfield));
        // Targets of rows scrolled under the column clues stay hidden with their cells.
        Engine::RectMask* mask = _parts.scrollView->GetComponent<Engine::RectMask>();
        if (mask && _playfield->rowsMask())
            mask->SetPadding(_playfield->rowsMask()->padding());
    }
    // Centre on centre, whatever the two pivots.
    if (_parts.btnClose && _btnHint) {
        Engine::RectTransform& close = _parts.btnClose->rectTransform();
        // The offset leads from the button's centre to its pivot position. With the position at
        // (100, 50) and the centre at (110, 50) it is (-10, 0); a hint button centred on (300, 80)
        // then puts the position at (290, 80) and the centre on (300, 80).
        const Engine::Vector2 offset = close.position() - close.TransformPoint(close.rect().center());
        close.SetPosition(_btnHint->TransformPoint(_btnHint->rect().center()) + offset);
    }
    if (_parts.imgMaskBottom && _keyboard)
        TransformExtension::PlaceOver(_parts.imgMaskBottom->rectTransform(), *_keyboard);
    const auto& cells = _playfield->cells();
    for (HintTargetCell* target : _cells) {
        // Cells are stored row by row: with 10 letters in a row, row 2 and column 3 give index 23.
        // A target whose index falls outside the board is left where it is.
        const std::size_t k = static_cast<std::size_t>(target->i() * _playfield->model().lettersInRow() + target->j());
        if (k < cells.size())
            target->Initialize(*cells[k]);
    }
}

void HintOverlay::ResetContent()
{
    _enabled = false;
    // Gives scrolling back to the board, undoing what Show switched off.
    if (_playfield && _playfield->scrollView())
        _playfield->scrollView()->SetEnabled(true);
    Engine::Runtime& runtime = Engine::Runtime::Current();
    for (HintTargetCell* target : _cells) {
        Engine::Tweens::Kill(&target->gameObject());
        runtime.Destroy(target->gameObject());
    }
    _cells.clear();
    if (_parts.imgBackground)
        _parts.imgBackground->SetAlpha(0.0f);
    if (_parts.imgMaskBottom) {
        // A fade still running is brought to its end first; otherwise its next step would write
        // over the zero set below.
        Engine::Tweens::Complete(_parts.imgMaskBottom);
        _parts.imgMaskBottom->SetAlpha(0.0f);
    }
    if (_parts.hintText)
        _parts.hintText->SetAlpha(0.0f);
    if (_parts.btnClose) {
        Engine::Tweens::Complete(&_parts.btnClose->rectTransform());
        _parts.btnClose->UpdateState(ButtonExtState::Disabled);
    }
    // Deactivating comes at the end of the reset; Show activates the object again before it builds
    // new targets.
    gameObject().SetActive(false);
}

void HintOverlay::Show()
{
    if (_enabled || !_playfield)
        return;
    // A hide still fading finishes first, so its reset cannot clear the new targets.
    if (_parts.imgBackground)
        Engine::Tweens::Complete(_parts.imgBackground);

    // Set after the pending hide has finished, because its reset clears this flag and deactivates
    // the object.
    _enabled = true;
    gameObject().SetActive(true);
    Engine::ScrollView* boardScroll = _playfield->scrollView();
    // The board may have scrolled since PlaceOver. Without this copy, LateUpdate would make the
    // board jump to the overlay's old scroll position.
    if (_parts.scrollView && _parts.scrollView->content() && BoardContent(_playfield))
        _parts.scrollView->content()->CopyLayoutFrom(*BoardContent(_playfield));
    // The overlay's scroll view drives the board's from now on.
    if (boardScroll)
        boardScroll->SetEnabled(false);

    // Hide selects the active cell again, so the two calls have to stay paired.
    _playfield->UnselectActiveCell();

    if (HintTargetCell* targetTemplate = _parts.targetTemplate) {
        Engine::TemplateLibrary& templates = Engine::TemplateLibrary::Current();
        // Targets become siblings of the template, so they live in the same container and scroll
        // with it.
        Engine::SceneObject* container = targetTemplate->gameObject().parent();
        // The cells the level's rules let a hint take.
        const LevelSession* session = _playfield->session();
        // Without a session the list is empty and the overlay opens with no targets. The numbers
        // index the board's cells directly, so they must come from the same level as the board.
        for (const int k : session ? session->HintTargets() : std::vector<int>()) {
            const PlayfieldCell* cell = _playfield->cells()[static_cast<std::size_t>(k)];
            HintTargetCell& target = templates.Instantiate(*targetTemplate, container);
            target.gameObject().SetName("Target " + std::to_string(cell->i()) + "," + std::to_string(cell->j()));
            target.gameObject().SetActive(true);
            target.Initialize(*cell);
            // A target fading out with a closing overlay spends nothing.
            target.SetOnPressed([this](HintTargetCell& pressed) {
                if (_enabled)
                    onTargetPressed.Raise(pressed);
            });
            // Starts from nothing so that the tween below makes the target pop up to full size; z
            // stays 1.
            target.rectTransform().SetLocalScale(Engine::Vector3{0, 0, 1});
            Engine::Tweens::Scale(target.rectTransform(), 1.0f, kAnimationDuration);
            // The list holds plain pointers to the scene objects; ResetContent destroys the
            // objects and empties the list in one go.
            _cells.push_back(&target);
        }
    }

    if (_parts.imgBackground)
        Engine::Tweens::Fade(*_parts.imgBackground, _bgOpacity, kAnimationDuration);
    if (_parts.imgMaskBottom)
        Engine::Tweens::Fade(*_parts.imgMaskBottom, 1.0f, kAnimationDuration);
    if (_parts.hintText)
        Engine::Tweens::Fade(*_parts.hintText, 1.0f, kAnimationDuration);
    if (_parts.btnClose) {
        _parts.btnClose->UpdateState(ButtonExtState::Normal);
        Engine::RectTransform& close = _parts.btnClose->rectTransform();
        close.SetLocalScale(Engine::Vector3{0, 0, 1});
        Engine::Tweens::Scale(close, 1.0f, kAnimationDuration);
    }
}

void HintOverlay::Hide(std::function<void()> onComplete)
{
    if (!_enabled)
        return;
    // Cleared before any animation, so a tap during the fade is dropped, a second Hide returns at
    // once and LateUpdate stops moving the board.
    _enabled = false;
    if (_playfield)
        _playfield->SelectActiveCell();
    if (_parts.btnClose)
        _parts.btnClose->UpdateState(ButtonExtState::Disabled);

    // The showing animation, if still running, gives way.
    if (_parts.imgMaskBottom)
        Engine::Tweens::Kill(_parts.imgMaskBottom);
    if (_parts.hintText)
        Engine::Tweens::Kill(_parts.hintText);
    if (_parts.btnClose)
        Engine::Tweens::Kill(&_parts.btnClose->rectTransform());

    if (_parts.imgMaskBottom)
        Engine::Tweens::Fade(*_parts.imgMaskBottom, 0.0f, kAnimationDuration);
    if (_parts.hintText)
        Engine::Tweens::Fade(*_parts.hintText, 0.0f, kAnimationDuration);
    for (HintTargetCell* target : _cells)
        if (target->image())
            Engine::Tweens::Fade(*target->image(), 0.0f, kAnimationDuration);
    if (_parts.btnClose)
        Engine::Tweens::Scale(_parts.btnClose->rectTransform(), 0.0f, kAnimationDuration);

    // The reset runs before onComplete, so the callback finds the overlay inactive, without
    // targets and with the board scrolling again.
    auto finish = [this, onComplete = std::move(onComplete)] {
        ResetContent();
        if (onComplete)
            onComplete();
    };
    // With no background there is no fade to wait for, so the cleanup and the callback run
    // immediately, cutting the other fades short.
    if (!_parts.imgBackground) {
        finish();
        return;
    }
    Engine::Tweens::Kill(_parts.imgBackground);
    // The other fades have the same duration, so hanging the cleanup on this one lets them play
    // out before the targets are destroyed.
    Engine::Tweens::Fade(*_parts.imgBackground, 0.0f, kAnimationDuration).OnComplete(std::move(finish));
}

// Follows the scroll view, which runs frames itself while it moves.
void HintOverlay::LateUpdate()
{
    Sleep();
    if (!_enabled || !_parts.scrollView || !_parts.scrollView->content())
        return;
    Engine::RectTransform* boardContent = BoardContent(_playfield);
    if (!boardContent)
        return;
    // Anchored positions can be passed straight across because Show gave both contents the same
    // layout.
    boardContent->SetAnchoredPosition(_parts.scrollView->content()->anchoredPosition());
}

void HintOverlay::OnEnable()
{
    Engine::KeyRouter::Of(Engine::Runtime::Current()).Listen(*this, [this](Engine::KeyCode key) {
        // Only the back key is claimed. The overlay does not close itself here; whoever listens to
        // onBackPressed decides that.
        if (key != Engine::KeyCode::Back)
            return false;
        onBackPressed.Raise();
        return true;
    });
}
