#pragma once

#include "engine/ComponentOf.h"
#include "engine/Event.h"
#include "game/screens/GamePopup.h"

#include <any>
#include <vector>

namespace Engine {
class Canvas;
class ComponentRegistry;
class Image;
class RectTransform;
} // namespace Engine

class ButtonExt;

// What ShowPopup hands a popup, read by position.
using PopupArgs = std::vector<std::any>;

// The base of every popup: the argument hand-over, the appearance on the first
// frame, closing (it leaves the screen manager's list at once), the
// disappearance and the destruction at its end. The variants animate the
// steps; concrete popups add their content.
class PopupController : public Engine::ComponentOf<PopupController> {
public:
    // The base's properties, for the popups' own Register.
    template <class Builder> static Builder& BaseProperties(Builder& type);

    GamePopup popupType() const { return _popupType; }
    bool closeWithBack() const { return _closeWithBack; }
    void SetCloseWithBack(bool value) { _closeWithBack = value; }
    bool closed() const { return _closed; }
    Engine::Canvas* canvas() const;
    int sortingOrder() const;
    void SetSortingOrder(int order);
    // The display's safe area in canvas units: left, right, top, bottom.
    struct Insets {
        float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
    };
    Insets safeArea() const;

    virtual void InitializeContent(const PopupArgs& args);
    // What it was opened with (kept by the screen manager to build it again).
    const PopupArgs& args() const { return _args; }
    void SetArgs(PopupArgs args) { _args = std::move(args); }
    // Built again where it stood: it shows at once, with no appearance (or its advert).
    void ShowAtRest() { _atRest = true; }
    virtual void AnimateAppearance() { DidAppear(); }
    virtual void DidAppear() {}
    virtual void AnimateDisappearance() { DidDisappear(); }
    virtual void DidDisappear();
    virtual void StopAllAnimations() {}
    virtual void Close();
    void CloseWithBackButton();
    // The close button.
    virtual void BtnClosePressed();

    void Awake() override;
    // Takes the back key while enabled (BackKey).
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    // A popup starting to close, and one going away, for the screen manager that lists it.
    static inline Engine::Event<PopupController&> OnClosing{Engine::kClassWide};
    static inline Engine::Event<const PopupController&> OnDestroyed{Engine::kClassWide};

protected:
    // Adds the click action to a button of the popup (nothing when it is absent).
    void OnClick(ButtonExt* button, void (PopupController::*action)());
    template <class P> void OnClick(ButtonExt* button, void (P::*action)())
    {
        OnClick(button, static_cast<void (PopupController::*)()>(action));
    }

    GamePopup _popupType = GamePopup::AlertMessage;
    bool _closeWithBack = true;
    Engine::Image* _imgBackground = nullptr;
    Engine::RectTransform* _content = nullptr;
    ButtonExt* _btnClose = nullptr;
    bool _closed = false;
    PopupArgs _args;
    bool _atRest = false;
};

#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/ComponentTypeBuilder.h"
#include "engine/ui/Image.h"
#include "game/ui/ButtonExt.h"

template <class Builder> Builder& PopupController::BaseProperties(Builder& type)
{
    return type
        .template Enum<GamePopup>("popupType", [](PopupController& self, GamePopup popup) { self._popupType = popup; },
                                  {{"CheatMenu", GamePopup::CheatMenu},
                                   {"AlertMessage", GamePopup::AlertMessage},
                                   {"NoInternet", GamePopup::NoInternet},
                                   {"Settings", GamePopup::Settings},
                                   {"LevelInfo", GamePopup::LevelInfo},
                                   {"Revive", GamePopup::Revive},
                                   {"MoreLives", GamePopup::MoreLives},
                                   {"LevelCompleted", GamePopup::LevelCompleted},
                                   {"Statistics", GamePopup::Statistics},
                                   {"UserProfile", GamePopup::UserProfile},
                                   {"Shop", GamePopup::Shop},
                                   {"HowToPlay", GamePopup::HowToPlay}, {"DailyChallenge", GamePopup::DailyChallenge}})
        .template Value<bool>("closeWithBack", [](PopupController& self, bool value) { self._closeWithBack = value; })
        .Reference("background", &PopupController::_imgBackground)
        .Reference("content", &PopupController::_content)
        .Reference("btnClose", &PopupController::_btnClose);
}
