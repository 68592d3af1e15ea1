#include "game/screens/PopupLevelCompletedController.h"

#include "engine/ui/Label.h"
#include "game/device/HapticController.h"
#include "game/progress/SavesManager.h"
#include "game/progress/TimeManager.h"
#include "game/puzzle/model/GlyphicaLevel.h"
#include "game/screens/CameraParticles.h"
#include "game/screens/PopupCheatMenuController.h"
#include "game/screens/ScreenManager.h"
#include "game/ui/ButtonExt.h"
#include "game/ui/ReducedMotion.h"

void PopupLevelCompletedController::Register(Engine::ComponentRegistry& registry)
{
    using Self = PopupLevelCompletedController;
    auto type = registry.Add<PopupLevelCompletedController>("PopupLevelCompletedController");
    CrossfadeProperties(type)
        .Reference("header", &Self::_lblHeader)
        .Reference("time", &Self::_lblTime)
        .Reference("quote", &Self::_lblQuote)
        .Reference("quoteMark", &Self::_lblQuoteMark)
        .Reference("author", &Self::_lblAuthor)
        .Reference("description", &Self::_lblDescription)
        .Reference("btnNext", &Self::_btnNext)
        .Reference("particles", &Self::_particles);
}

void PopupLevelCompletedController::OnEnable()
{
    PopupCrossfadeController::OnEnable();
    OnClick(_btnNext, &PopupLevelCompletedController::Close);
}

namespace {
std::string TextOf(const Engine::Label* label) { return label ? label->text() : std::string(); }
} // namespace

std::string PopupLevelCompletedController::header() const { return TextOf(_lblHeader); }
std::string PopupLevelCompletedController::quote() const { return TextOf(_lblQuote); }
std::string PopupLevelCompletedController::quoteMark() const { return TextOf(_lblQuoteMark); }

void PopupLevelCompletedController::InitializeContent(const PopupArgs& args)
{
    PopupController::InitializeContent(args);
    if (_particles)
        _particles->gameObject().SetActive(true);
    // The number of the level just solved: given, or where the saves still are.
    const int* number = args.size() < 3 ? nullptr : std::any_cast<int>(&args[2]);
    if (const GameSaves* game = SavesManager::gameSaves(); _lblHeader && (number || game))
        _lblHeader->SetText("Level " + std::to_string(number ? *number : game->levelIndex + 1));
    if (const GlyphicaLevel* level = args.empty() ? nullptr : std::any_cast<GlyphicaLevel>(&args[0])) {
        if (_lblQuote)
            _lblQuote->SetText(level->quote);
        if (_lblAuthor)
            _lblAuthor->SetText(level->author);
        if (_lblDescription)
            _lblDescription->SetText(level->description);
    }
    const int* seconds = args.size() < 2 ? nullptr : std::any_cast<int>(&args[1]);
    if (_lblTime)
        _lblTime->SetText(TimeManager::TimeToStringShort(seconds ? *seconds : 0));
}

void PopupLevelCompletedController::AnimateAppearance()
{
    PopupCrossfadeController::AnimateAppearance();
    // Behind the page's content, so the quotation stays readable through the burst.
    if (_particles && _content)
        _particles->gameObject().SetParent(&_content->gameObject(), 0);
    if (_btnNext)
        _btnNext->gameObject().SetAsLastSibling();
    // With less motion the page comes with its cross-fade alone.
    if (_particles && !PopupCheatMenuController::vfxDisabled() && !ReducedMotion::On())
        _particles->Play();
    if (HapticController* haptics = HapticController::Instance())
        haptics->Play(Haptic::Success);
}

void PopupLevelCompletedController::HideContent(bool hide)
{
    PopupCrossfadeController::HideContent(hide);
    if (_particles)
        _particles->gameObject().SetActive(!hide);
}

void PopupLevelCompletedController::Close()
{
    if (_closed)
        return;
    _closed = true;
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->SwitchScreen(GameScreen::Main, true);
}
