/*
 * Builds a month's calendar by copying a template cell for each day, and opens a day's level when
 * its cell is pressed. InitializeContent fixes today's date and shows its month; the arrows call
 * ShowMonth again, which throws the old cells away and makes new ones. Each cell's state is worked
 * out from the saves as it is built. A press picks the level in the saves and then switches to the
 * game screen, which depends on that order.
 */
#include "game/screens/PopupDailyChallengeController.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Label.h"
#include "game/puzzle/model/ChallengeCalendar.h"
#include "game/progress/SavesManager.h"
#include "game/progress/TimeManager.h"
#include "game/screens/DailyCalendarDay.h"
#include "game/screens/ScreenManager.h"
#include "game/ui/ButtonExt.h"

void PopupDailyChallengeController::Register(Engine::ComponentRegistry& registry)
{
    using Self = PopupDailyChallengeController;
    auto type = registry.Add<PopupDailyChallengeController>("PopupDailyChallengeController");
    BaseProperties(type)
        .Reference("month", &Self::_lblMonth)
        .Reference("status", &Self::_lblStatus)
        .Reference("trophy", &Self::_trophy)
        .Reference("btnPrevious", &Self::_btnPrevious)
        .Reference("btnNext", &Self::_btnNext)
        .Reference("templateDay", &Self::_templateDay)
        .Remapped(&Self::_days);
}

DailyCalendarDay::State PopupDailyChallengeController::StateOf(std::int32_t day, std::int32_t today)
{
    using State = DailyCalendarDay::State;
    const ChallengeSaves* challenges = SavesManager::challengeSaves();
    const DailyLevelSaves* daily = challenges ? challenges->FindDaily(day) : nullptr;
    // Tested first, so a solved day stays solved even when its month is too old to be played.
    if (daily && daily->solved)
        return State::Solved;
    if (day > today)
        return State::Locked;
    // Months are consecutive numbers, so the year's end needs no special case. With today in month
    // 24, an unsolved day of month 23 is still open, while one of month 22 is closed.
    if (ChallengeCalendar::MonthOf(day) < ChallengeCalendar::MonthOf(today) - 1)
        return State::Closed;
    return daily && daily->record.started() ? State::Started : State::Open;
}

void PopupDailyChallengeController::OnEnable()
{
    PopupSlideUpController::OnEnable();
    OnClick(_btnPrevious, &PopupDailyChallengeController::BtnPreviousPressed);
    OnClick(_btnNext, &PopupDailyChallengeController::BtnNextPressed);
}

void PopupDailyChallengeController::InitializeContent(const PopupArgs& args)
{
    PopupSlideUpController::InitializeContent(args);
    // The template serves only as the source of copies, so it must not show as a day itself.
    if (_templateDay)
        _templateDay->gameObject().SetActive(false);
    // Read once per opening, so the arrows, the states and the ring agree on the same day even if
    // midnight passes meanwhile.
    _today = TimeManager::Days();
    ShowMonth(ChallengeCalendar::MonthOf(_today));
}

bool PopupDailyChallengeController::trophyShown() const { return _trophy && _trophy->activeSelf(); }
// With today in month 24, going back is possible from 24 but not from 23, and canGoForward is the
// reverse, which keeps the pager within two months.
bool PopupDailyChallengeController::canGoBack() const { return _month > ChallengeCalendar::MonthOf(_today) - 1; }
bool PopupDailyChallengeController::canGoForward() const { return _month < ChallengeCalendar::MonthOf(_today); }

void PopupDailyChallengeController::BtnPreviousPressed()
{
    if (canGoBack())
        ShowMonth(_month - 1);
}

void PopupDailyChallengeController::BtnNextPressed()
{
    if (canGoForward())
        ShowMonth(_month + 1);
}

void PopupDailyChallengeController::ShowMonth(std::int32_t month)
{
    // Stored before anything else because canGoBack and canGoForward, asked below for the arrows,
    // compare against it.
    _month = month;
    Engine::Runtime& runtime = Engine::Runtime::Current();
    // The cells of the month shown before are destroyed before the list is cleared, as the list is
    // how they are found.
    for (DailyCalendarDay* day : _days)
        runtime.Destroy(day->gameObject());
    _days.clear();

    const ChallengeSaves* challenges = SavesManager::challengeSaves();
    const std::int32_t first = ChallengeCalendar::FirstDayOfMonth(month);
    const std::int32_t count = ChallengeCalendar::DaysInMonth(month);
    const std::int32_t solved = challenges ? challenges->SolvedDays(month) : 0;
    if (_lblMonth)
        _lblMonth->SetText(ChallengeCalendar::MonthTitle(month));
    // Without challenge saves there is no trophy and the count reads zero solved.
    const bool trophy = challenges && challenges->HasTrophy(month);
    if (_trophy)
        _trophy->SetActive(trophy);
    if (_lblStatus)
        _lblStatus->SetText(trophy ? "Every day solved: the month's trophy!" : std::to_string(solved) + "/" + std::to_string(count) + " days solved");
    if (_btnPrevious)
        _btnPrevious->SetState(canGoBack() ? ButtonExtState::Normal : ButtonExtState::Disabled);
    if (_btnNext)
        _btnNext->SetState(canGoForward() ? ButtonExtState::Normal : ButtonExtState::Disabled);
    // The title, trophy, status and arrows are up to date by now; only the cells need the
    // template.
    if (!_templateDay)
        return;

    // Weeks run Monday to Sunday; the grid keeps six rows so the sheet never jumps.
    const std::int32_t column0 = ChallengeCalendar::Weekday(first);
    Engine::SceneObject* grid = _templateDay->gameObject().parent();
    for (std::int32_t i = 0; i < count; ++i) {
        // Counts cells from the grid's top left. If the 1st falls in column 2, the 6th (i = 5) is
        // cell 7: column 0 of row 1. The latest possible cell is 6 + 30 = 36, in row 5, so six
        // rows are enough.
        const std::int32_t cell = column0 + i;
        const float column = static_cast<float>(cell % ChallengeCalendar::kDaysInWeek);
        const float row = static_cast<float>(cell / ChallengeCalendar::kDaysInWeek);
        auto& day = Engine::TemplateLibrary::Current().Instantiate(*_templateDay, grid);
        // The copy comes from a deactivated template, so it has to be switched on.
        day.gameObject().SetActive(true);
        day.gameObject().SetName("Day " + std::to_string(i + 1));
        Engine::RectTransform& place = day.rectTransform();
        const float width = 1.0f / ChallengeCalendar::kDaysInWeek;
        const float height = 1.0f / kWeeksShown;
        // Anchors are fractions of the grid with y growing upwards, so rows are counted down from
        // 1: row 0 spans 5/6 to 1, and row 5 spans 0 to 1/6. The zero offsets below make the cell
        // fill that box exactly.
        place.SetAnchors({column * width, 1.0f - (row + 1.0f) * height}, {(column + 1.0f) * width, 1.0f - row * height});
        place.SetOffsetMin({0.0f, 0.0f});
        place.SetOffsetMax({0.0f, 0.0f});
        const std::int32_t date = first + i;
        day.Setup(date, StateOf(date, _today), date == _today);
        day.onPressed.Subscribe(*this, [this](std::int32_t pressed) { DayPressed(pressed); });
        _days.push_back(&day);
    }
}

void PopupDailyChallengeController::DayPressed(std::int32_t day)
{
    SavesManager* saves = SavesManager::Instance();
    ScreenManager* screens = ScreenManager::Instance();
    // The lives check comes last, so it runs only when both managers exist. If it refuses, the
    // chosen level and the screen stay as they are.
    if (!saves || !screens || !screens->CheckLivesToPlay())
        return;
    saves->Play(PlayedLevel::Daily(day));
    screens->SwitchScreen(GameScreen::Game, true);
}
