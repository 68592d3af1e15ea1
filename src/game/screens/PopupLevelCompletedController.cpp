/*
 * Fills a card for a solved level and leaves for the main screen when closed. InitializeContent
 * reads the level record, the seconds and the level number from its arguments, in that order, and
 * TitlesOf turns the kind of level played into the header and subtitle. AnimateAppearance places
 * the particles and the button before it starts the burst and the haptic. Labels and managers are
 * checked for null before use, so a missing one leaves its part out or falls back to a default.
 */
#include "game/screens/PopupLevelCompletedController.h"

#include "engine/ui/Label.h"
#include "game/device/HapticController.h"
#include "game/puzzle/model/ChallengeCalendar.h"
#include "game/progress/SavesManager.h"
#include "game/puzzle/model/ChallengeLevels.h"
#include "game/screens/GotHintsStarter.h"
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
        .Reference("subtitle", &Self::_lblSubtitle)
        .Reference("time", &Self::_lblTime)
        .Reference("quote", &Self::_lblQuote)
        .Reference("quoteMark", &Self::_lblQuoteMark)
        .Reference("author", &Self::_lblAuthor)
        .Reference("description", &Self::_lblDescription)
        .Reference("btnNext", &Self::_btnNext)
        .Reference("particles", &Self::_particles)
        .Reference("gotHints", &Self::_gotHints);
}

void PopupLevelCompletedController::OnEnable()
{
    PopupCrossfadeController::OnEnable();
    OnClick(_btnNext, &PopupLevelCompletedController::Close);
}

namespace {
// An unassigned label reads as empty text, so the getters below need no checks of their own.
std::string TextOf(const Engine::Label* label) { return label ? label->text() : std::string(); }
} // namespace

std::string PopupLevelCompletedController::header() const { return TextOf(_lblHeader); }
std::string PopupLevelCompletedController::subtitle() const { return TextOf(_lblSubtitle); }
std::string PopupLevelCompletedController::quote() const { return TextOf(_lblQuote); }
std::string PopupLevelCompletedController::quoteMark() const { return TextOf(_lblQuoteMark); }

void PopupLevelCompletedController::InitializeContent(const PopupArgs& args)
{
    PopupController::InitializeContent(args);
    if (_particles)
        _particles->gameObject().SetActive(true);
    // The number of the level just solved: given, or where the saves still are.
    const int* number = args.size() < 3 ? nullptr : std::any_cast<int>(&args[2]);
    const SavesManager* saves = SavesManager::Instance();
    const Titles titles = TitlesOf(saves ? saves->played() : PlayedLevel{}, number);
    if (_lblHeader)
        _lblHeader->SetText(titles.header);
    // No value keeps the text the label already has, while an empty string would clear it.
    if (_lblSubtitle && titles.subtitle)
        _lblSubtitle->SetText(*titles.subtitle);
    // The pointer form of any_cast gives null for a wrong type instead of throwing, so a mistyped
    // argument leaves these three labels as they were.
    if (const GlyphicaLevel* level = args.empty() ? nullptr : std::any_cast<GlyphicaLevel>(&args[0])) {
        if (_lblQuote)
            _lblQuote->SetText(level->quote);
        if (_lblAuthor)
            _lblAuthor->SetText(level->author);
        if (_lblDescription)
            _lblDescription->SetText(level->description);
    }
    // A missing or mistyped time is shown as zero seconds.
    const int* seconds = args.size() < 2 ? nullptr : std::any_cast<int>(&args[1]);
    if (_lblTime)
        _lblTime->SetText(TimeManager::TimeToStringShort(seconds ? *seconds : 0));
    // The level was recorded at its last cell; a chapter it finished gave its hints then.
    if (SavesManager* manager = SavesManager::Instance(); manager && manager->TakeChapterSolved() && _gotHints)
        _gotHints->ShowGotHints(SavesManager::kChapterHints);
}

PopupLevelCompletedController::Titles PopupLevelCompletedController::TitlesOf(const PlayedLevel& played, const int* number)
{
    switch (played.kind) {
    case PlayedLevel::Kind::Daily:
        return {ChallengeCalendar::DayAndMonth(played.day), ChallengeCalendar::WeekdayName(played.day) + "'s daily challenge solved!"};
    case PlayedLevel::Kind::Event: {
        const ChallengeLevels* challenges = ChallengeLevels::Instance();
        const auto chapter = challenges ? challenges->EventChapter(played.day) : std::nullopt;
        // The played level counts from zero, so level 4 is shown as 5. An event whose chapter is
        // not found gets an empty subtitle, which clears the line instead of keeping the authored
        // one.
        return {"Event " + std::to_string(played.level + 1) + "/" + std::to_string(EventLevelSaves::kLevelsInChapter),
                chapter ? chapter->theme : std::string()};
    }
    case PlayedLevel::Kind::Main:
        break;
    }
    const GameSaves* game = SavesManager::gameSaves();
    // A given number is shown as it is. Otherwise the saved index is raised by one, so 11 reads
    // "Level 12", and without saves the header falls back to level 1.
    return {"Level " + std::to_string(number ? *number : game ? game->levelIndex + 1 : 1), std::nullopt};
}

void PopupLevelCompletedController::AnimateAppearance()
{
    PopupCrossfadeController::AnimateAppearance();
    // Behind the page's content, so the quotation stays readable through the burst.
    if (_particles && _content)
        _particles->gameObject().SetParent(&_content->gameObject(), 0);
    // Done after the particles have moved, so the button ends up last among its siblings.
    if (_btnNext)
        _btnNext->gameObject().SetAsLastSibling();
    // With less motion the page comes with its cross-fade alone.
    if (_particles && !PopupCheatMenuController::vfxDisabled() && !ReducedMotion::On())
        _particles->Play();
    // Played with less motion too, since it depends on neither of the checks above.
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
    // Set before the switch, so a second press while the screen is changing does nothing.
    _closed = true;
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->SwitchScreen(GameScreen::Main, true);
}
