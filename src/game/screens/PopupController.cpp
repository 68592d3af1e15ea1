/*
 * Carries a popup from creation to destruction. Awake gives its canvas a layer of its own,
 * OnEnable connects the back key and the close button, and Start runs the appearance or skips it.
 * Close announces the closing and starts the disappearance, whose end must reach DidDisappear,
 * since that is where the object is destroyed; OnDestroy then tells the listeners.
 */
#include "game/analytics/AnalyticsManager.h"
#include "game/analytics/AnalyticsKeys.h"
#include "game/screens/PopupController.h"

#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/screens/BackKey.h"
#include "game/ui/ButtonExt.h"
#include "game/ui/CanvasLayoutController.h"
#include "game/ui/log/Log.h"

#include <string>

Engine::Canvas* PopupController::canvas() const { return GetComponent<Engine::Canvas>(); }

int PopupController::sortingOrder() const
{
    const Engine::Canvas* own = canvas();
    return own ? own->sortingOrder() : 0;
}

void PopupController::SetSortingOrder(int order)
{
    if (Engine::Canvas* own = canvas())
        own->SetSortingOrder(order);
}

PopupController::Insets PopupController::safeArea() const
{
    const CanvasLayoutController* layout = GetComponent<CanvasLayoutController>();
    if (!layout)
        return {};
    const auto& area = layout->safeArea();
    return {area.left, area.right, area.top, area.bottom};
}

// The base uses none of the arguments; it only logs their count and type names, whose spelling
// depends on the compiler.
void PopupController::InitializeContent(const PopupArgs& args)
{
    std::string types;
    for (const std::any& arg : args)
        types += std::string(types.empty() ? "" : ", ") + arg.type().name();
    Log::Warning("[PopupController] " + std::string(NameOf(_popupType)) + " gets " + std::to_string(args.size()) +
                 " arguments: " + types);
}

void PopupController::Awake()
{
    // Drawn on its own layer, so the screen manager can order it and it takes the keys.
    if (Engine::Canvas* own = canvas()) {
        own->SetOverrideSorting(true);
        own->SetTakesKeys(true);
    }
}

void PopupController::OnEnable()
{
    // The manager decides: the last popup it lists, whichever layer drew the key.
    BackKey::RouteFrom(*this);
    OnClick(_btnClose, &PopupController::BtnClosePressed);
}

void PopupController::Start()
{
    // ShowAtRest has to be called before this runs, as the flag is read only here.
    if (_atRest)
        DidAppear();
    else
        AnimateAppearance();
}

void PopupController::OnClick(ButtonExt* button, void (PopupController::*action)())
{
    Engine::Button* target = button ? button->button() : nullptr;
    // The template overload casts a derived class's method to this pointer type, so the method
    // must belong to the popup's actual class or one of its bases.
    if (target)
        target->onClick.Subscribe(*this, [this, action] { (this->*action)(); });
}

void PopupController::Close()
{
    if (_closed)
        return;
    // Set before the event and the animation, so a second press or a listener that calls Close
    // again returns at once.
    _closed = true;
    // An appearance still running must not go on beside the disappearance.
    StopAllAnimations();
    OnClosing.Raise(*this);
    AnimateDisappearance();
}

void PopupController::CloseWithBackButton()
{
    if (_closeWithBack)
        Close();
}

void PopupController::BtnClosePressed()
{
    // Only these two popups have a name to log; for the others it stays null and the press just
    // closes. The back key calls Close directly and logs no skip.
    const char* name = _popupType == GamePopup::HowToPlay   ? AnalyticsKeys::popup_name_how_to_play
                       : _popupType == GamePopup::MoreLives ? AnalyticsKeys::popup_name_lives_buy_popup
                                                            : nullptr;
    if (AnalyticsManager* analytics = name ? AnalyticsManager::Instance() : nullptr)
        analytics->LogPopupSkip(name);
    Close();
}

void PopupController::DidDisappear()
{
    StopAllAnimations();
    Engine::Runtime::Current().Destroy(gameObject());
}

void PopupController::OnDestroy()
{
    // During teardown the listeners may be gone already, so nothing is raised.
    if (Engine::Runtime::Current().tearingDown())
        return;
    OnDestroyed.Raise(*this);
}

