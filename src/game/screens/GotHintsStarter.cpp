/*
 * Creates the floating label from its template and launches it with the stored placement. The
 * settings come from the template's fields or from Setup, and must be in place before ShowGotHints
 * is called. The version without arguments only settles the number and hands over to the other.
 */
#include "game/screens/GotHintsStarter.h"

#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateLibrary.h"
#include "game/progress/GameConstants.h"
#include "game/screens/ScreensData.h"

void GotHintsStarter::Register(Engine::ComponentRegistry& registry)
{
    using Placement = GotHintsPopupController::ShowPlacement;
    registry.Add<GotHintsStarter>("GotHintsStarter")
        .Enum<Placement>("placement", [](GotHintsStarter& self, Placement placement) { self._placement = placement; },
                         {{"FreeHint", Placement::FreeHint}, {"InGame", Placement::InGame}, {"InShop", Placement::InShop}})
        .Field("hintsNumber", &GotHintsStarter::_hintsNumber)
        .Field("correctedFontSize", &GotHintsStarter::_correctedFontSize);
}

void GotHintsStarter::Setup(GotHintsPopupController::ShowPlacement placement, int hintsNumber, int correctedFontSize)
{
    _placement = placement;
    _hintsNumber = hintsNumber;
    _correctedFontSize = correctedFontSize;
}

void GotHintsStarter::ShowGotHints()
{
    // Zero stands for the pack size in the game's constants, so it cannot be used here to show
    // "+0".
    ShowGotHints(_hintsNumber == 0 ? GameConstants::Instance().hintsPackValue0() : _hintsNumber);
}

GotHintsPopupController* GotHintsStarter::ShowGotHints(int hintsNumber)
{
    auto* popup = Engine::TemplateLibrary::Current().Instantiate<GotHintsPopupController>(ScreensData::Instance().gotHintsPopup(), &gameObject());
    if (!popup)
        return nullptr;
    auto& transform = popup->rectTransform();
    transform.SetPosition(rectTransform().position());
    transform.SetWorldRotation(0.0f);
    // Zero or less keeps the size the label's template gave it.
    if (_correctedFontSize > 0)
        popup->SetFontSize(_correctedFontSize);
    // Called after the placing, because the rise is relative to where the label stands.
    popup->AnimateNow(hintsNumber, _placement);
    return popup;
}
