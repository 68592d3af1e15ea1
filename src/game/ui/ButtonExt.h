#pragma once

#include "engine/Color.h"
#include "engine/ComponentOf.h"
#include "engine/Vector2.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "game/device/Haptic.h"
#include "game/device/SoundData.h"
#include "game/ui/ButtonExtState.h"

#include <string>
#include <vector>

namespace Engine {
class Button;
class ComponentRegistry;
class Graphic;
class Image;
class Label;
class RectTransform;
class SceneObject;
} // namespace Engine

class TextLocalizable;

// The game's button. It sits beside an Engine::Button, whose onClick is the
// click action the screens wire, and adds the looks of three states, press
// feedback (a click sound and a haptic cue on highlight), an optional delay
// before the highlight with a short flash for quicker taps, and a badge.
class ButtonExt : public Engine::ComponentOf<ButtonExt>, public Engine::IPointerDownHandler,
                  public Engine::IPointerUpHandler, public Engine::IPointerEnterHandler,
                  public Engine::IPointerExitHandler, public Engine::IPointerClickHandler {
public:
    // The look of one state. No sprite keeps the one shown.
    struct StateData {
        std::string spriteBg;
        std::string spriteIcon;
        Engine::Vector2 contentOffset;
        // Tints of `_maskable`, by index.
        std::vector<Engine::Color> colors;
        float contentScale = 1.0f;
        // Seconds of the scale animation; 0 or less scales at once.
        float animationTime = 0.2f;
        Engine::Ease animationEase = Engine::Ease::Linear;
    };
    struct States {
        StateData normal;
        StateData highlighted;
        StateData disabled;
        StateData& operator[](ButtonExtState state);
    };

    static constexpr float kQuickTapHighlightTime = 0.1f;

    // What a description may set: its parts by path and the looks of its states
    // (`"normal": {"colors": [...], "contentScale": 1}`, likewise "highlighted", "disabled").
    static void Register(Engine::ComponentRegistry& registry);

    // Makes `object` a button: its hit-area image and button component, when
    // it has none yet, and the ButtonExt.
    static ButtonExt& AddTo(Engine::SceneObject& object);

    ButtonExt() = default;
    ButtonExt(const ButtonExt& other);

    ButtonExtState state() const { return _state; }
    void SetState(ButtonExtState value) { UpdateState(value); }
    void UpdateState(ButtonExtState value);
    // Shows the current state's look.
    virtual void UpdateState();

    // The button component beside this one (its onClick is the click action).
    Engine::Button* button() const;
    TextLocalizable* label() const;
    TextLocalizable* description() const;
    Engine::RectTransform* content() const { return _contentTransform; }
    void SetContent(Engine::RectTransform* content) { _contentTransform = content; }
    Engine::Image* icon() const { return _imgIcon; }
    void SetIcon(Engine::Image* icon) { _imgIcon = icon; }
    Engine::RectTransform* iconTransform() const;
    Engine::Image* background() const { return _imgButtonBg; }
    void SetBackground(Engine::Image* background) { _imgButtonBg = background; }
    // The image that takes the pointer; the object's own image when none is set.
    Engine::Image* hitArea() const;
    void SetHitArea(Engine::Image* image) { _customButtonImage = image; }
    const std::vector<TextLocalizable*>& labels() const { return _labels; }
    void SetLabels(std::vector<TextLocalizable*> labels) { _labels = std::move(labels); }
    const std::vector<Engine::Graphic*>& maskable() const { return _maskable; }
    void SetMaskable(std::vector<Engine::Graphic*> graphics) { _maskable = std::move(graphics); }
    States& states() { return _states; }

    float highlightedStateDelay() const { return _highlightedStateDelay; }
    void SetHighlightedStateDelay(float seconds) { _highlightedStateDelay = seconds; }
    Haptic highlightHaptic() const { return _highlightHaptic; }
    void SetHighlightHaptic(Haptic haptic) { _highlightHaptic = haptic; }
    // A press sound of its own instead of the shared click.
    void SetCustomAudioData(SoundData sound, bool use = true);
    bool blinkAnimationEnabled() const { return _blinkAnimationEnabled; }
    void SetBlinkAnimationEnabled(bool value);

    // --- badge: an object with an optional counter label
    Engine::SceneObject* badge() const { return _badge; }
    void SetBadge(Engine::SceneObject* badge, Engine::Label* counter = nullptr);
    void SetBadgeActive(bool active, const std::string& value = "", bool animated = true);
    void AnimateBadge();

    void Highlight();
    void Unhighlight();

    bool pressed() const { return _pressed; }
    bool highlightPending() const { return _doHighlight; }

    void OnPointerDown(const Engine::PointerEventData& data) override;
    void OnPointerUp(const Engine::PointerEventData& data) override;
    void OnPointerEnter(const Engine::PointerEventData& data) override;
    void OnPointerExit(const Engine::PointerEventData& data) override;
    void OnPointerClick(const Engine::PointerEventData& data) override;

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetLook(ButtonExtState value);
    void CancelPendingHighlight();
    void PlayPressFeedback();

    ButtonExtState _state = ButtonExtState::Normal;
    Engine::RectTransform* _contentTransform = nullptr;
    Engine::Image* _imgButtonBg = nullptr;
    Engine::Image* _customButtonImage = nullptr;
    std::vector<TextLocalizable*> _labels;
    Engine::Image* _imgIcon = nullptr;
    Engine::SceneObject* _badge = nullptr;
    Engine::Label* _lblBadgeValue = nullptr;
    float _highlightedStateDelay = 0.0f;
    std::vector<Engine::Graphic*> _maskable;
    States _states;
    Haptic _highlightHaptic = Haptic::Light;
    bool _useCustomAudioData = false;
    SoundData _customAudioData;
    bool _blinkAnimationEnabled = false;

    bool _pressed = false;
    bool _doHighlight = false;
    Engine::Tween _delayedHighlight;
    Engine::Tween _delayedUnhighlight;
};
