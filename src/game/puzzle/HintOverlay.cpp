#include "game/puzzle/HintOverlay.h"

#include "engine/CloneMap.h"
#include "engine/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "game/puzzle/BoardTheme.h"
#include "game/puzzle/HintTargetCell.h"
#include "game/puzzle/Playfield.h"
#include "game/puzzle/PlayfieldCell.h"
#include "game/ui/ButtonExt.h"

namespace {

constexpr float kDimOpacity = 0.6f;
constexpr float kTargetOpacity = 0.55f;
constexpr float kCloseButtonSize = 150.0f;
constexpr float kTextFontSize = 48.0f;
constexpr const char* kHintText = "Tap a cell to reveal its letter";

Engine::SceneObject& Stretched(Engine::SceneObject& parent, std::string name)
{
    auto& object = parent.CreateChild(std::move(name));
    object.rectTransform().Stretch();
    return object;
}

// Gives `target` the world rectangle of `source` (both unrotated).
void PlaceOver(Engine::RectTransform& target, const Engine::RectTransform& source)
{
    const auto corners = source.GetWorldCorners();
    const Engine::RectTransform* parent = target.parent();
    const Engine::Vector2 lower = parent ? parent->InverseTransformPoint(corners[0]) : corners[0];
    const Engine::Vector2 upper = parent ? parent->InverseTransformPoint(corners[2]) : corners[2];
    const Engine::Vector2 parentMin = parent ? parent->rect().min() : Engine::Vector2{};
    target.SetAnchors({0, 0}, {0, 0});
    target.SetPivot({0, 0});
    target.SetSizeDelta(upper - lower);
    target.SetAnchoredPosition(lower - parentMin);
}

Engine::RectTransform* BoardContent(const Playfield* playfield)
{
    return playfield && playfield->scrollView() ? playfield->scrollView()->content() : nullptr;
}

} // namespace

HintOverlay& HintOverlay::Create(Engine::SceneObject& parent, float bottomMaskHeight)
{
    const BoardTheme& look = BoardTheme::Instance();
    auto& object = Stretched(parent, "HintOverlay");
    Parts parts;

    auto& background = Stretched(object, "Background");
    parts.imgBackground = &background.AddComponent<Engine::Image>();
    parts.imgBackground->SetColor(look.ink.WithAlpha(kDimOpacity));

    auto& scroll = Stretched(object, "ScrollView");
    scroll.AddComponent<Engine::Image>().SetColor(Engine::Color::Clear());
    scroll.AddComponent<Engine::RectMask>();
    parts.scrollView = &scroll.AddComponent<Engine::ScrollView>();
    parts.scrollView->SetDirections(false, true);
    auto& content = scroll.CreateChild("Content");
    parts.scrollView->SetContent(&content.rectTransform());

    auto& target = content.CreateChild("Target");
    target.rectTransform().Place({0.5f, 0.5f}, {100, 100});
    auto& targetImage = target.AddComponent<Engine::Image>();
    targetImage.SetShape(Engine::Image::Shape::RoundedRectangle);
    targetImage.SetCornerRadius(24.0f);
    targetImage.SetColor(look.accent.WithAlpha(kTargetOpacity));
    parts.targetTemplate = &target.AddComponent<HintTargetCell>();
    parts.targetTemplate->SetImage(&targetImage);
    target.SetActive(false);

    auto& mask = object.CreateChild("MaskBottom");
    mask.rectTransform().SetAnchors({0, 0}, {1, 0});
    mask.rectTransform().SetPivot({0.5f, 0});
    mask.rectTransform().SetSizeDelta({0, bottomMaskHeight});
    parts.imgMaskBottom = &mask.AddComponent<Engine::Image>();
    parts.imgMaskBottom->SetColor(Engine::Color::Lerp(look.clueBackground, look.ink, kDimOpacity));

    auto& text = mask.CreateChild("Text");
    text.rectTransform().Stretch({40, bottomMaskHeight * 0.5f}, {-40, 0});
    parts.hintText = &text.AddComponent<Engine::FadeGroup>();
    auto& label = text.AddComponent<Engine::Label>();
    label.SetFont(look.font);
    label.SetFontSize(kTextFontSize);
    label.SetColor(look.paper);
    label.SetRaycastTarget(false);
    label.SetText(kHintText);

    auto& close = object.CreateChild("BtnClose");
    close.rectTransform().Place({0.5f, 0.5f}, {kCloseButtonSize, kCloseButtonSize});
    auto& closeImage = close.AddComponent<Engine::Image>();
    closeImage.SetShape(Engine::Image::Shape::Circle);
    closeImage.SetColor(look.paper);
    auto& cross = Stretched(close, "Label");
    auto& crossLabel = cross.AddComponent<Engine::Label>();
    crossLabel.SetFont(look.font);
    crossLabel.SetFontSize(kCloseButtonSize * 0.45f);
    crossLabel.SetColor(look.ink);
    crossLabel.SetRaycastTarget(false);
    crossLabel.SetText("\u2715");
    parts.btnClose = &ButtonExt::AddTo(close);
    parts.btnClose->SetBackground(&closeImage);

    auto& overlay = object.AddComponent<HintOverlay>();
    overlay.SetParts(parts);
    object.SetActive(false);
    return overlay;
}

HintOverlay::HintOverlay(const HintOverlay& other) : Engine::ComponentOf<HintOverlay>(other), _parts(other._parts) {}

void HintOverlay::RemapReferences(const Engine::CloneMap& map)
{
    map.Remap(_parts.imgBackground);
    map.Remap(_parts.imgMaskBottom);
    map.Remap(_parts.scrollView);
    map.Remap(_parts.btnClose);
    map.Remap(_parts.hintText);
    map.Remap(_parts.targetTemplate);
}

void HintOverlay::Initialize(Playfield& playfield, const Engine::RectTransform& btnHint)
{
    _playfield = &playfield;
    if (_parts.imgBackground)
        _bgOpacity = _parts.imgBackground->alpha();
    if (_parts.scrollView && playfield.scrollView()) {
        PlaceOver(_parts.scrollView->rectTransform(), playfield.scrollView()->rectTransform());
        if (Engine::RectTransform* content = _parts.scrollView->content(); content && BoardContent(_playfield))
            content->CopyLayoutFrom(*BoardContent(_playfield));
    }
    // Centre on centre, whatever the two pivots.
    if (_parts.btnClose) {
        Engine::RectTransform& close = _parts.btnClose->rectTransform();
        const Engine::Vector2 offset = close.position() - close.TransformPoint(close.rect().center());
        close.SetPosition(btnHint.TransformPoint(btnHint.rect().center()) + offset);
    }
    ResetContent();
}

void HintOverlay::ResetContent()
{
    _enabled = false;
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
        Engine::Tweens::Complete(_parts.imgMaskBottom);
        _parts.imgMaskBottom->SetAlpha(0.0f);
    }
    if (_parts.hintText)
        _parts.hintText->SetAlpha(0.0f);
    if (_parts.btnClose) {
        Engine::Tweens::Complete(&_parts.btnClose->rectTransform());
        _parts.btnClose->UpdateState(ButtonExtState::Disabled);
    }
    gameObject().SetActive(false);
}

void HintOverlay::Show()
{
    if (_enabled || !_playfield)
        return;
    // A hide still fading finishes first, so its reset cannot clear the new targets.
    if (_parts.imgBackground)
        Engine::Tweens::Complete(_parts.imgBackground);

    _enabled = true;
    gameObject().SetActive(true);
    Engine::ScrollView* boardScroll = _playfield->scrollView();
    if (_parts.scrollView && _parts.scrollView->content() && BoardContent(_playfield))
        _parts.scrollView->content()->CopyLayoutFrom(*BoardContent(_playfield));
    // The overlay's scroll view drives the board's from now on.
    if (boardScroll)
        boardScroll->SetEnabled(false);

    _playfield->UnselectActiveCell();

    if (HintTargetCell* targetTemplate = _parts.targetTemplate) {
        Engine::Runtime& runtime = Engine::Runtime::Current();
        Engine::SceneObject* container = targetTemplate->gameObject().parent();
        for (PlayfieldCell* cell : _playfield->cells()) {
            if (cell->solved() || cell->locked())
                continue;
            HintTargetCell& target = runtime.Instantiate(*targetTemplate, container);
            target.gameObject().SetName("Target " + std::to_string(cell->i()) + "," + std::to_string(cell->j()));
            target.gameObject().SetActive(true);
            target.Initialize(*cell);
            // A target fading out with a closing overlay spends nothing.
            target.SetOnPressed([this](HintTargetCell& pressed) {
                if (_enabled)
                    onTargetPressed.Raise(pressed);
            });
            target.rectTransform().SetLocalScale(Engine::Vector3{0, 0, 1});
            Engine::Tweens::Scale(target.rectTransform(), 1.0f, kAnimationDuration);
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

    auto finish = [this, onComplete = std::move(onComplete)] {
        ResetContent();
        if (onComplete)
            onComplete();
    };
    if (!_parts.imgBackground) {
        finish();
        return;
    }
    Engine::Tweens::Kill(_parts.imgBackground);
    Engine::Tweens::Fade(*_parts.imgBackground, 0.0f, kAnimationDuration).OnComplete(std::move(finish));
}

void HintOverlay::LateUpdate()
{
    if (!_enabled || !_parts.scrollView || !_parts.scrollView->content())
        return;
    Engine::RectTransform* boardContent = BoardContent(_playfield);
    if (!boardContent)
        return;
    boardContent->SetAnchoredPosition(_parts.scrollView->content()->anchoredPosition());
}
