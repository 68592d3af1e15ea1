/*
 * Draws one cell of the board: its background tint, letter, lock and selection frame. The cell
 * keeps a pointer to a PuzzleCell and only reads it, so the rules must already have changed the
 * model when SetValue, Solve or UnlockDirection is called here. Those calls, like Initialize and a
 * changed SetState, go through UpdateState, which reads the model's flags again and picks the
 * colour, frame and button state from them. A wrong letter is the exception and leaves all three
 * as they were. Taps leave through the _onPressed callback.
 */
#include "game/puzzle/PlayfieldCell.h"

#include "engine/templates/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/device/HapticController.h"
#include "game/device/SoundController.h"
#include "game/device/SoundsData.h"
#include "game/puzzle/PlayfieldCellLock.h"
#include "game/puzzle/model/PuzzleCell.h"
#include "game/ui/ButtonExt.h"
#include "game/ui/ReducedMotion.h"

#include <algorithm>

using Engine::Ease;
using Engine::Tweens;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// Does nothing when there is no controller instance, so a cell can be shown without one.
void PlayHaptic(Haptic haptic)
{
    if (HapticController* haptics = HapticController::Instance())
        haptics->Play(haptic);
}

void PlaySound(const SoundData& sound)
{
    if (SoundController* sounds = SoundController::Instance())
        sounds->PlayAudioClip(sound, SoundTag::Default, 1.0f);
}

// letter() returns a reference, so a cell without a model needs a string that outlives the call.
const std::string kNoLetter;

} // namespace

// The slot numbers are a contract with the code below: UpdateState picks from bgColors by index,
// and SetValue and Solve take labelColors 0 for a right letter; SetValue takes 1 for a wrong one.
void PlayfieldCell::Register(Engine::ComponentRegistry& registry)
{
    using Engine::Color;
    registry.Add<PlayfieldCell>("PlayfieldCell")
        .Reference("button", &PlayfieldCell::_parts, &PlayfieldCell::Parts::button)
        .Reference("background", &PlayfieldCell::_parts, &PlayfieldCell::Parts::background)
        .Reference("value", &PlayfieldCell::_parts, &PlayfieldCell::Parts::value)
        .Reference("lock", &PlayfieldCell::_parts, &PlayfieldCell::Parts::lock)
        .Reference("selection", &PlayfieldCell::_parts, &PlayfieldCell::Parts::selection)
        .Value<Color>("colors.open", [](PlayfieldCell& self, Color color) { self._parts.bgColors[0] = color; })
        .Value<Color>("colors.highlighted", [](PlayfieldCell& self, Color color) { self._parts.bgColors[1] = color; })
        .Value<Color>("colors.solved", [](PlayfieldCell& self, Color color) { self._parts.bgColors[2] = color; })
        .Value<Color>("colors.gap", [](PlayfieldCell& self, Color color) { self._parts.bgColors[3] = color; })
        .Value<Color>("letters.right", [](PlayfieldCell& self, Color color) { self._parts.labelColors[0] = color; })
        .Value<Color>("letters.wrong", [](PlayfieldCell& self, Color color) { self._parts.labelColors[1] = color; })
        .Value<float>("cornerShare", [](PlayfieldCell& self, float share) { self._parts.cornerShare = share; })
        .Value<float>("letterShare", [](PlayfieldCell& self, float share) { self._parts.letterShare = share; })
        .Value<float>("frameShare", [](PlayfieldCell& self, float share) { self._parts.frameShare = share; });
}

void PlayfieldCell::OnEnable()
{
    if (Engine::Button* click = _parts.button ? _parts.button->button() : nullptr)
        click->onClick.Subscribe(*this, [this] {
            // Looked up at the press, so the callback may be set or replaced after the cell is
            // enabled.
            if (_onPressed)
                _onPressed(*this);
        });
}

void PlayfieldCell::Initialize(const PuzzleCell& model)
{
    // Kept by address, not copied: the model has to outlive the cell's use of it.
    _model = &model;
    _state = model.state();
    // Forgets the colour of an earlier model, so the UpdateState below sets the background even if
    // the new colour is equal.
    _bgTarget.reset();
    if (_parts.value)
        _parts.value->SetText(model.label());
    if (_parts.lock)
        _parts.lock->Initialize(model.lock());
    UpdateState(false, 0.0f);
}

void PlayfieldCell::SetSize(float size)
{
    rectTransform().SetSizeDelta({size, size});
    if (_parts.background)
        _parts.background->SetCornerRadius(size * _parts.cornerShare);
    // The cast gives null both for a missing selection and for one that is not an Image; either
    // way the frame is skipped.
    if (auto* selection = dynamic_cast<Engine::Image*>(_parts.selection)) {
        selection->SetCornerRadius(size * _parts.cornerShare);
        // The frame's inside keeps the frame the same share of the side.
        if (Engine::SceneObject* inside = selection->gameObject().GetChild(0)) {
            // With size 100, a corner share of 0.2 and a frame share of 0.05, the inside is inset
            // by 5 on each side and its radius is 20 - 5 = 15, which keeps the two curves
            // parallel. A frame thicker than the corner gives radius 0.
            const float frame = size * _parts.frameShare;
            inside->rectTransform().Stretch({frame, frame}, {-frame, -frame});
            if (auto* image = inside->GetComponent<Engine::Image>())
                image->SetCornerRadius(std::max(size * _parts.cornerShare - frame, 0.0f));
        }
    }
    if (_parts.value)
        _parts.value->SetFontSize(size * _parts.letterShare);
    // The lock is drawn for a 110-unit cell.
    if (_parts.lock)
        _parts.lock->rectTransform().SetLocalScale(Vector3(size / 110.0f, size / 110.0f, 1.0f));
}

void PlayfieldCell::SetState(PlayfieldCellState value)
{
    if (value == _state)
        return;
    _state = value;
    UpdateState(false, 0.0f);
}

// Only the background tint obeys animated and delay; the frame and the button switch at once. A
// disabled cell never shows the frame, even while its state is Selected.
void PlayfieldCell::UpdateState(bool animated, float delay)
{
    const bool isDisabled = disabled();
    if (_parts.selection)
        _parts.selection->gameObject().SetActive(!isDisabled && _state == PlayfieldCellState::Selected);
    if (_parts.button)
        _parts.button->SetState(isDisabled ? ButtonExtState::Disabled : ButtonExtState::Normal);
    if (!_parts.background)
        return;
    // Unsolved cells take slot 0, gaps included; once solved, a gap takes slot 3 and a letter slot
    // 2.
    const Engine::Color color = _parts.bgColors[!solved() ? 0 : isSpace() ? 3 : 2];
    // A change to the colour already shown or on its way leaves it alone: a gap its
    // line solves again keeps its colour without a new tween.
    if (_bgTarget == color)
        return;
    _bgTarget = color;
    // An older tint still running would go on writing its own colour over the new one.
    Tweens::Kill(_parts.background);
    if (animated)
        Tweens::Tint(*_parts.background, color, 0.2f).SetDelay(delay);
    else
        _parts.background->SetColor(color);
}

// The caller must have checked that the label exists. Stopping a tween midway leaves its last
// value behind, such as a scale of 1.5, and a finished wrong-letter fade leaves alpha at 0, so all
// three properties are put back before the next letter.
void PlayfieldCell::KillLabelTweens()
{
    Engine::Label& label = *_parts.value;
    Tweens::Kill(&label.gameObject());
    label.SetAlpha(1.0f);
    label.rectTransform().SetLocalRotation(0.0f);
    label.rectTransform().SetLocalScale(Vector3::One());
}

void PlayfieldCell::SetValue(const std::string& value, bool right)
{
    if (!_parts.value)
        return;
    KillLabelTweens();
    Engine::Label& label = *_parts.value;
    label.SetText(value);
    // The haptic and sound wait for the letter to land, 0.2 s after the call.
    Tweens::Scale(label.rectTransform(), 1.0f, 0.2f).From(Vector3(2.0f, 2.0f, 1.0f)).OnComplete([right] {
        PlayHaptic(right ? Haptic::Heavy : Haptic::Error);
        PlaySound(right ? SoundsData::Instance().success() : SoundsData::Instance().error());
    });
    label.SetColor(_parts.labelColors[right ? 0 : 1]);
    if (right) {
        UpdateState(true, 0.0f);
        return;
    }
    Tweens::PunchRotation(label.rectTransform(), 10.0f, 0.8f, 10, 20.0f);
    Engine::Label* shown = &label;
    // A wrong letter stays for 0.5 s, fades for 0.3 s and is emptied at 0.8 s, leaving the cell
    // blank for another try.
    Tweens::Fade(label, 0.0f, 0.3f).SetDelay(0.5f).SetEase(Ease::InCirc).OnComplete([shown] { shown->SetText(""); });
}

const std::string& PlayfieldCell::Solve(bool animated, float delay)
{
    if (_parts.value) {
        KillLabelTweens();
        Engine::Label& label = *_parts.value;
        label.SetText(letter());
        if (animated)
            Tweens::Scale(label.rectTransform(), 1.0f, 0.2f).From(Vector3(2.0f, 2.0f, 1.0f)).OnComplete([] {
                PlayHaptic(Haptic::Heavy);
            });
        label.SetColor(_parts.labelColors[0]);
    }
    UpdateState(animated, delay);
    return letter();
}

float PlayfieldCell::AnimateWithDelay(float delay)
{
    if (_parts.value && ReducedMotion::On()) {
        // The letter dims and comes back where it is, in place of the pop.
        Tweens::CreateSequence()
            .AppendInterval(delay)
            .Append(Tweens::Fade(*_parts.value, kCompletionDimmedAlpha, 0.25f))
            .AppendCallback([] { PlayHaptic(Haptic::Light); })
            .Append(Tweens::Fade(*_parts.value, 1.0f, 0.25f))
            .SetTarget(&_parts.value->rectTransform());
    } else if (_parts.value) {
        Engine::RectTransform& label = _parts.value->rectTransform();
        Tweens::CreateSequence()
            .AppendInterval(delay)
            .Append(Tweens::Scale(label, 2.0f, 0.2f))
            .AppendCallback([] { PlayHaptic(Haptic::Light); })
            .Append(Tweens::Scale(label, 1.0f, 0.3f))
            .SetTarget(&label);
    }
    // When the animation ends, counted from the call: both variants last 0.5 s (0.25 + 0.25 or 0.2
    // + 0.3), so a delay of 0.3 returns 0.8. Change this together with their durations.
    return delay + 0.5f;
}

void PlayfieldCell::UnlockDirection(LockDirection direction, bool animated)
{
    if (_parts.lock)
        _parts.lock->UnlockDirection(direction, animated);
    // Opening a lock can change whether the model is disabled, which decides the button and the
    // frame.
    UpdateState(false, 0.0f);
}

// Without a model these answer 0, false or kNoLetter, so UpdateState treats such a cell as enabled
// and unsolved.
int PlayfieldCell::i() const { return _model ? _model->i() : 0; }
int PlayfieldCell::j() const { return _model ? _model->j() : 0; }
const std::string& PlayfieldCell::letter() const { return _model ? _model->letter() : kNoLetter; }
bool PlayfieldCell::solved() const { return _model && _model->solved(); }
bool PlayfieldCell::locked() const { return _model && _model->locked(); }
bool PlayfieldCell::disabled() const { return _model && _model->disabled(); }
bool PlayfieldCell::isSpace() const { return _model && _model->isSpace(); }
bool PlayfieldCell::isLetter() const { return _model && _model->isLetter(); }
// Tells what is on screen, not the state: a Selected cell that was disabled at the last
// UpdateState gives false.
bool PlayfieldCell::selectionShown() const { return _parts.selection && _parts.selection->gameObject().activeSelf(); }

Vector2 PlayfieldCell::position() const { return rectTransform().position(); }
Vector2 PlayfieldCell::sizeDelta() const { return rectTransform().sizeDelta(); }
