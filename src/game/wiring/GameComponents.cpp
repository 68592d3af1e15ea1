/*
 * Makes the game's component types and two colour themes known to a template library. Nearly every
 * component has its own static Register, which receives the library's registry and adds the type's
 * name and properties there; this code only calls them one after another. The themes go to the
 * library itself, as functions that look up a value by field name.
 */
#include "game/wiring/GameComponents.h"

#include "engine/templates/TemplateLibrary.h"
#include "game/ads/CanvasAdsController.h"
#include "game/puzzle/BoardTheme.h"
#include "game/puzzle/HintOverlay.h"
#include "game/puzzle/TutorialArrowController.h"
#include "game/puzzle/TutorialBubble.h"
#include "game/puzzle/TutorialHand.h"
#include "game/puzzle/TutorialOverlay.h"
#include "game/puzzle/HintTargetCell.h"
#include "game/puzzle/Keyboard.h"
#include "game/puzzle/KeyboardKey.h"
#include "game/puzzle/KeyboardTheme.h"
#include "game/puzzle/Playfield.h"
#include "game/puzzle/PlayfieldCell.h"
#include "game/puzzle/PlayfieldCellLock.h"
#include "game/puzzle/PlayfieldHint.h"
#include "game/puzzle/PlayfieldRow.h"
#include "game/screens/AvatarController.h"
#include "game/screens/BlockMistakesController.h"
#include "game/screens/BtnEventDailyChallenge.h"
#include "game/screens/BtnEventTournament.h"
#include "game/screens/CameraParticles.h"
#include "game/screens/GotHintsPopupController.h"
#include "game/screens/GotHintsStarter.h"
#include "game/screens/PopupAlertMessageController.h"
#include "game/screens/PopupLevelCompletedController.h"
#include "game/screens/HowToPlayDotsController.h"
#include "game/screens/PopupHowToPlayController.h"
#include "game/screens/PopupLevelInfoController.h"
#include "game/screens/PopupMoreLivesController.h"
#include "game/screens/PopupCheatMenuController.h"
#include "game/screens/PopupSettingsController.h"
#include "game/screens/PopupShopController.h"
#include "game/screens/PopupStatisticsBlock.h"
#include "game/screens/PopupStatisticsCell.h"
#include "game/screens/PopupStatisticsController.h"
#include "game/screens/DailyCalendarDay.h"
#include "game/screens/PopupDailyChallengeController.h"
#include "game/screens/PopupUserProfileCell.h"
#include "game/screens/PopupUserProfileController.h"
#include "game/screens/PopupReviveController.h"
#include "game/screens/PopupSlideUpController.h"
#include "game/screens/ScreenGameController.h"
#include "game/screens/ScreenMainController.h"
#include "game/screens/ScreenOverlay.h"
#include "game/screens/SplashScreenController.h"
#include "game/screens/UserAvatarController.h"
#include "game/screens/UserProgressController.h"
#include "game/ui/ButtonExt.h"
#include "game/ui/CameraContainerController.h"
#include "game/ui/CameraController.h"
#include "game/ui/CanvasLayoutController.h"
#include "game/ui/CircleProgressBar.h"
#include "game/ui/ColumnWidth.h"
#include "game/ui/Spinner.h"
#include "game/ui/SpriteAnimation.h"
#include "game/ui/SwitcherController.h"
#include "game/ui/TextLocalizable.h"

// A new component needs its header above and a call here; its type name and property names belong
// in its own Register, so this list stays free of such details.
void GameComponents::Register(Engine::TemplateLibrary& library)
{
    // Held by reference, so each call below fills the library's own registry and not a copy.
    Engine::ComponentRegistry& registry = library.registry();
    ButtonExt::Register(registry);
    // An example of what such a call does: it adds the type under the name "TextLocalizable", then
    // the properties of a label, then the setters "localizableKey", "upperCase" and "maxWidth".
    TextLocalizable::Register(registry);
    PlayfieldCellLock::Register(registry);
    PlayfieldCell::Register(registry);
    PlayfieldRow::Register(registry);
    PlayfieldHint::Register(registry);
    Playfield::Register(registry);
    KeyboardKey::Register(registry);
    Keyboard::Register(registry);
    // Added directly by type and name, with no setters attached here, unlike the components that
    // bring a Register of their own.
    registry.Add<HintTargetCell>("HintTargetCell");
    HintOverlay::Register(registry);
    TutorialArrowController::Register(registry);
    TutorialBubble::Register(registry);
    TutorialHand::Register(registry);
    TutorialOverlay::Register(registry);
    GotHintsPopupController::Register(registry);
    GotHintsStarter::Register(registry);

    CanvasLayoutController::Register(registry);
    ColumnWidth::Register(registry);
    CameraController::Register(registry);
    CameraContainerController::Register(registry);
    CircleProgressBar::Register(registry);
    // Like HintTargetCell, added by name alone.
    registry.Add<Spinner>("Spinner");
    SpriteAnimation::Register(registry);
    CanvasAdsController::Register(registry);
    SwitcherController::Register(registry);
    ScreenOverlay::Register(registry);
    SplashScreenController::Register(registry);
    AvatarController::Register(registry);
    UserAvatarController::Register(registry);
    UserProgressController::Register(registry);
    BtnEventDailyChallenge::Register(registry);
    BtnEventTournament::Register(registry);
    ScreenMainController::Register(registry);
    BlockMistakesController::Register(registry);
    ScreenGameController::Register(registry);
    // No include above carries the name of this class or of PopupCrossfadeController below. Their
    // declarations arrive through another of the included headers, so removing an include that
    // looks unrelated can break these two lines.
    PopupScaleController::Register(registry);
    PopupCrossfadeController::Register(registry);
    PopupSlideUpController::Register(registry);
    PopupAlertMessageController::Register(registry);
    PopupLevelInfoController::Register(registry);
    HowToPlayDotsController::Register(registry);
    PopupHowToPlayController::Register(registry);
    PopupReviveController::Register(registry);
    PopupMoreLivesController::Register(registry);
    PopupCheatMenuController::Register(registry);
    PopupSettingsController::Register(registry);
    PopupShopController::Register(registry);
    PopupStatisticsCell::Register(registry);
    PopupStatisticsBlock::Register(registry);
    PopupStatisticsController::Register(registry);
    DailyCalendarDay::Register(registry);
    PopupDailyChallengeController::Register(registry);
    PopupUserProfileCell::Register(registry);
    PopupUserProfileController::Register(registry);
    CameraParticles::Register(registry);
    PopupLevelCompletedController::Register(registry);

    // The function captures nothing and calls Instance() at each lookup, so the theme is asked
    // when a value is wanted and not while registering. The field name is passed through
    // unchanged, which leaves it to BoardTheme to decide which names it knows.
    library.AddTheme("BoardTheme", [](std::string_view field) { return BoardTheme::Instance().Value(field); });
    // Works as above for the keyboard; the name given first is what keeps the two themes apart, so
    // the same field name can be used in both.
    library.AddTheme("KeyboardTheme", [](std::string_view field) { return KeyboardTheme::Instance().Value(field); });
}
