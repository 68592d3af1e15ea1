/*
 * Sets up the page shown between levels and answers its buttons. Start prepares the buttons and
 * labels from the saves. Once the page is uncovered, ScreenManager calls AnimateContent for what
 * must be seen happening: the progress update, the calendar and the play-button lesson. A flag set
 * in Start and used up in AnimateContent carries the wish to reopen the calendar between the two.
 * Pressing play ends the lesson and asks ScreenManager for the game screen.
 */
#include "game/analytics/AnalyticsManager.h"
#include "game/screens/ScreenMainController.h"

#include "engine/Runtime.h"
#include "engine/templates/ComponentRegistry.h"
#include "game/ui/CanvasLayoutController.h"
#include "engine/ui/Button.h"
#include "game/progress/SavesManager.h"
#include "game/puzzle/model/LevelsLoader.h"
#include "game/screens/ScreenManager.h"
#include "game/puzzle/TutorialHand.h"
#include "game/screens/UserProgressController.h"
#include "game/ui/ButtonExt.h"
#include "game/ui/TextLocalizable.h"

#include <utility>

void ScreenMainController::Register(Engine::ComponentRegistry& registry)
{
    using Self = ScreenMainController;
    auto type = registry.Add<ScreenMainController>("ScreenMainController");
    // These fields start as null and the code below checks each before use, so a page without one
    // of these parts still runs.
    BaseProperties(type)
        .Reference("btnStart", &Self::_btnStart)
        .Reference("btnSettings", &Self::_btnSettings)
        .Reference("btnShop", &Self::_btnShop)
        .Reference("btnStatistics", &Self::_btnStatistics)
        .Reference("userProgress", &Self::_userProgress)
        .Reference("tutorialOverlay", &Self::_tutorialOverlay)
        .Reference("tutorialLayer", &Self::_tutorialLayer)
        .TemplateProperty("tutorialHandTemplate", [](Self& self, Engine::TemplateRef hand) { self._tutorialHandTemplate = std::move(hand); });
}

void ScreenMainController::OnEnable()
{
    ScreenController::OnEnable();
    auto wire = [this](ButtonExt* button, void (ScreenMainController::*action)()) {
        // A missing ButtonExt, or one without an inner button, is skipped, so the other buttons
        // still get their handlers.
        if (Engine::Button* target = button ? button->button() : nullptr)
            target->onClick.Subscribe(*this, [this, action] { (this->*action)(); });
    };
    wire(_btnStart, &ScreenMainController::BtnStartPressed);
    wire(_btnSettings, &ScreenMainController::BtnSettingsPressed);
    wire(_btnShop, &ScreenMainController::BtnShopPressed);
    wire(_btnStatistics, &ScreenMainController::BtnStatisticsPressed);
}

void ScreenMainController::Start()
{
    if (_tutorialOverlay)
        _tutorialOverlay->SetActive(false);
    // A button whose popup the game does not have yet would do nothing: it stays away until it does.
    const std::pair<ButtonExt*, GamePopup> popups[] = {
        {_btnSettings, GamePopup::Settings}, {_btnShop, GamePopup::Shop}, {_btnStatistics, GamePopup::Statistics}};
    for (const auto& [button, popup] : popups)
        if (button)
            button->gameObject().SetActive(ScreenManager::HasPopupTemplate(popup));

    // Back from a daily level: its calendar, where the player came from. The next level
    // played is the main path's unless a card says otherwise.
    if (SavesManager* saves = SavesManager::Instance()) {
        _reopenCalendar = saves->played().kind == PlayedLevel::Kind::Daily;
        // The kind has to be read before this reset, or a daily level could no longer be
        // recognised. Both stand ahead of the play button check, so they happen on a page without
        // that button too.
        saves->Play({});
    }
    if (!_btnStart)
        return;
    const GameSaves* game = SavesManager::gameSaves();
    const GameplaySaves* gameplay = SavesManager::gameplaySaves();
    const LevelsLoader* levels = LevelsLoader::Instance();
    const auto& labels = _btnStart->labels();
    auto setLabel = [&labels](std::size_t index, const std::string& text) {
        // The index check lets a button with fewer than two labels show what it can.
        if (index < labels.size() && labels[index])
            labels[index]->SetText(text);
    };
    // The index counts from zero: with 50 levels, index 49 shows "Level 50", while index 50 is
    // past the end and disables the button. Missing saves or a missing loader end in the same
    // disabled state.
    if (game && levels && game->levelIndex < levels->levelsCount()) {
        setLabel(0, gameplay && gameplay->started() ? "Continue" : "Start");
        setLabel(1, "Level " + std::to_string(game->levelIndex + 1));
        _btnStart->SetState(ButtonExtState::Normal);
    } else {
        setLabel(0, "New Levels");
        setLabel(1, "Coming soon");
        _btnStart->SetState(ButtonExtState::Disabled);
    }
}

void ScreenMainController::AnimateContent()
{
    if (_userProgress)
        _userProgress->UpdateProgress();
    // Reading the flag also clears it, so a second call on the same page does not open the
    // calendar again.
    if (std::exchange(_reopenCalendar, false))
        if (ScreenManager* screens = ScreenManager::Instance())
            screens->ShowDailyChallenge();
    GameSaves* game = SavesManager::gameSaves();
    if (!game)
        return;
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    if (game->userIqLevel() != game->lastUserIQLevel) {
        if (analytics)
            analytics->LogDailyChallenge(game->userIqLevel());
        // Stored even without an analytics manager, so the same change is not taken for a new one
        // on the next visit.
        game->lastUserIQLevel = game->userIqLevel();
    }
    if (game->tutorialState != TutorialState::PlayButton)
        return;
    if (_tutorialOverlay)
        _tutorialOverlay->SetActive(true);
    if (_btnStart) {
        Engine::RectTransform& play = _btnStart->rectTransform();
        // The play button rises above the dimming, where it is now.
        if (_tutorialLayer) {
            // The position is taken before the change of parent and put back after it, since the
            // new parent may place its children differently.
            const Engine::Vector2 place = play.position();
            _btnStart->gameObject().SetParent(_tutorialLayer);
            play.SetPosition(place);
        }
        // Without a tutorial layer the hand goes under the page itself. The result may be null,
        // and is checked before use.
        _tutorialHand = _tutorialHandTemplate.Instantiate<TutorialHand>(_tutorialLayer ? _tutorialLayer : &gameObject());
        if (_tutorialHand)
            _tutorialHand->Show(play.TransformPoint(play.rect().center()), kTutorialHandOffset);
    }
    if (analytics)
        analytics->LogTutorialStartStep(game->tutorialState);
}

bool ScreenMainController::tutorialOverlayShown() const { return _tutorialOverlay && _tutorialOverlay->activeSelf(); }

void ScreenMainController::CloseWithBackButton() { Engine::Runtime::Current().application().Quit(); }

void ScreenMainController::BtnStartPressed()
{
    GameSaves* game = SavesManager::gameSaves();
    ScreenManager* screens = ScreenManager::Instance();
    // Lives are checked before the lesson is touched: with none left the more-lives popup opens
    // and the tutorial stays on its step.
    if (!game || !screens || !screens->CheckLivesToPlay())
        return;
    if (game->tutorialState == TutorialState::PlayButton) {
        // The finished step is logged before IncrementTutorialStep moves the state on, otherwise
        // the log would name the next step.
        if (AnalyticsManager* analytics = AnalyticsManager::Instance())
            analytics->LogTutorialCompleteStep(game->tutorialState);
        if (_tutorialHand)
            _tutorialHand->Hide();
        // Cleared so that tutorialHand() reports none from here on.
        _tutorialHand = nullptr;
        game->IncrementTutorialStep();
    }
    screens->SwitchScreen(GameScreen::Game, true);
}

void ScreenMainController::BtnSettingsPressed()
{
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->ShowSettings(false);
}

void ScreenMainController::BtnShopPressed()
{
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->ShowShop();
}

void ScreenMainController::BtnStatisticsPressed()
{
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->ShowStatistics();
}
