/*
 * Shows a hints popup at this object's position, using the placement, count and font size stored
 * by Setup.
 */
#include "game/puzzle/GotHintsStarter.h"

#include "game/progress/GameConstants.h"

void GotHintsStarter::Setup(GotHintsPopupController::ShowPlacement placement, int hintsNumber, int correctedFontSize)
{
    _placement = placement;
    _hintsNumber = hintsNumber;
    _correctedFontSize = correctedFontSize;
}

void GotHintsStarter::ShowGotHints()
{
    // A stored count of 0 means the value comes from the game constants; the overload below shows
    // its argument as given.
    ShowGotHints(_hintsNumber == 0 ? GameConstants::Instance().hintsPackValue0() : _hintsNumber);
}

GotHintsPopupController& GotHintsStarter::ShowGotHints(int hintsNumber)
{
    GotHintsPopupController& popup = GotHintsPopupController::Create(gameObject());
    auto& transform = popup.rectTransform();
    transform.SetPosition(rectTransform().position());
    // The popup is a child of this object, so a tilted parent would tilt the text too.
    transform.SetWorldRotation(0.0f);
    if (_correctedFontSize > 0)
        popup.SetFontSize(_correctedFontSize);
    popup.AnimateNow(hintsNumber, _placement);
    return popup;
}
