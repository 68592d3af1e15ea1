#pragma once

#include "game/screens/DailyCalendarDay.h"
#include "game/screens/PopupSlideUpController.h"

#include <cstdint>
#include <vector>

namespace Engine {
class Label;
class RectTransform;
class SceneObject;
} // namespace Engine


// The daily challenge's month: a calendar of its days, each solved, started, open, still to
// come or closed, today ringed. Any past day of this month and the one before can be
// played; the arrows go between the two. A month whose every day is solved shows its trophy.
class PopupDailyChallengeController : public Engine::ComponentOf<PopupDailyChallengeController, PopupSlideUpController> {
public:
    static constexpr int kWeeksShown = 6;

    static void Register(Engine::ComponentRegistry& registry);

    // The state of a day as of `today`, from the saves.
    static DailyCalendarDay::State StateOf(std::int32_t day, std::int32_t today);

    std::int32_t month() const { return _month; }
    const std::vector<DailyCalendarDay*>& days() const { return _days; }
    bool trophyShown() const;
    bool canGoBack() const;
    bool canGoForward() const;

    void InitializeContent(const PopupArgs& args) override;
    void OnEnable() override;

    void BtnPreviousPressed();
    void BtnNextPressed();
    // Plays that day's level.
    void DayPressed(std::int32_t day);

private:
    void ShowMonth(std::int32_t month);

    Engine::Label* _lblMonth = nullptr;
    Engine::Label* _lblStatus = nullptr;
    Engine::SceneObject* _trophy = nullptr;
    ButtonExt* _btnPrevious = nullptr;
    ButtonExt* _btnNext = nullptr;
    DailyCalendarDay* _templateDay = nullptr;
    std::vector<DailyCalendarDay*> _days;
    std::int32_t _month = 0;
    std::int32_t _today = 0;
};
