/*
 * Makes the game's own components and colour themes known to the template library. Components go
 * into the library's registry, nearly all through their own static Register, while a theme is
 * added as a name with a function that looks up a field's value.
 */
#include "game/core/GameComponents.h"

#include "engine/templates/TemplateLibrary.h"
#include "game/puzzle/BoardTheme.h"
#include "game/puzzle/GotHintsPopupController.h"
#include "game/puzzle/GotHintsStarter.h"
#include "game/puzzle/HintOverlay.h"
#include "game/puzzle/HintTargetCell.h"
#include "game/puzzle/Keyboard.h"
#include "game/puzzle/KeyboardKey.h"
#include "game/puzzle/KeyboardTheme.h"
#include "game/puzzle/Playfield.h"
#include "game/puzzle/PlayfieldCell.h"
#include "game/puzzle/PlayfieldCellLock.h"
#include "game/puzzle/PlayfieldHint.h"
#include "game/puzzle/PlayfieldRow.h"
#include "game/ui/ButtonExt.h"
#include "game/ui/TextLocalizable.h"

void GameComponents::Register(Engine::TemplateLibrary& library)
{
    Engine::ComponentRegistry& registry = library.registry();
    ButtonExt::Register(registry);
    TextLocalizable::Register(registry);
    PlayfieldCellLock::Register(registry);
    PlayfieldCell::Register(registry);
    PlayfieldRow::Register(registry);
    PlayfieldHint::Register(registry);
    Playfield::Register(registry);
    KeyboardKey::Register(registry);
    Keyboard::Register(registry);
    // Added here directly under its name, without a Register of its own.
    registry.Add<HintTargetCell>("HintTargetCell");
    HintOverlay::Register(registry);
    GotHintsPopupController::Register(registry);
    GotHintsStarter::Register(registry);

    // Instance() is called inside the lambda, so the theme is fetched at each lookup and not while
    // registering.
    library.AddTheme("BoardTheme", [](std::string_view field) { return BoardTheme::Instance().Value(field); });
    library.AddTheme("KeyboardTheme", [](std::string_view field) { return KeyboardTheme::Instance().Value(field); });
}
