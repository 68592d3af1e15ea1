/*
 * Fills a timed event card's labels and button and decides when its contents are renewed. Start
 * refreshes the card and begins a chain of delayed calls, and a daily progress change refreshes it
 * in between. Both routes end in the virtual Refresh, where a derived card can use the protected
 * setters. Each widget is optional: setters skip a missing one and the text getters return an
 * empty string.
 */
#include "game/screens/BtnEvent.h"

#include "engine/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/progress/GameSaves.h"
#include "game/ui/ButtonExt.h"
#include "game/ui/TextLocalizable.h"

#include <algorithm>

namespace {
std::string TextOf(const Engine::Label* label) { return label ? label->text() : std::string(); }
} // namespace

std::string BtnEvent::Countdown(std::int32_t seconds)
{
    // Adding 59 before dividing rounds up, so 61 seconds give 2 minutes. The 64-bit type keeps
    // that sum from overflowing near the int32 limit, and negative times count as 0.
    const std::int64_t minutes = (std::max<std::int64_t>(seconds, 0) + 59) / 60;
    // 9600 minutes give 6 days and 16 hours; once days are shown, leftover minutes are dropped.
    const std::int64_t days = minutes / (24 * 60), hours = minutes / 60 % 24;
    if (days > 0)
        return std::to_string(days) + "d " + std::to_string(hours) + "h";
    if (hours > 0)
        return std::to_string(hours) + "h " + std::to_string(minutes % 60) + "m";
    return std::to_string(minutes) + "m";
}

void BtnEvent::OnEnable()
{
    if (Engine::Button* target = _button ? _button->button() : nullptr)
        target->onClick.Subscribe(*this, [this] { Pressed(); });
    GameSaves::OnDailyProgressChanged.Subscribe(*this, [this] {
        Refresh();
        WakeUp();
    });
}

void BtnEvent::Start()
{
    Refresh();
    ScheduleRefresh();
}

void BtnEvent::ScheduleRefresh()
{
    // Each call arms the next after refreshing, so Start begins the chain just once.
    Engine::Tweens::DelayedCall(static_cast<float>(kRefreshSeconds), [this] {
        Refresh();
        ScheduleRefresh();
    }).SetTarget(this);
}

std::string BtnEvent::buttonLabel() const
{
    const TextLocalizable* text = _button ? _button->label() : nullptr;
    return text ? text->text() : std::string();
}

std::string BtnEvent::headerText() const { return TextOf(_lblHeader); }
std::string BtnEvent::lineText() const { return TextOf(_lblLine); }
std::string BtnEvent::progressText() const { return TextOf(_lblProgress); }
// A hidden timer reads as empty even if its label still holds text.
std::string BtnEvent::timerText() const { return _timer && _timer->activeSelf() ? TextOf(_lblTimer) : std::string(); }
bool BtnEvent::buttonEnabled() const { return _button && _button->state() != ButtonExtState::Disabled; }

void BtnEvent::Show(const std::string& label, const std::string& progress, bool enabled)
{
    if (TextLocalizable* text = _button ? _button->label() : nullptr)
        text->SetText(label);
    const ButtonExtState state = enabled ? ButtonExtState::Normal : ButtonExtState::Disabled;
    // The state is set only when it differs, so a routine refresh leaves an unchanged button
    // alone.
    if (_button && _button->state() != state)
        _button->SetState(state);
    if (_lblProgress)
        _lblProgress->SetText(progress);
}

void BtnEvent::SetHeader(const std::string& header)
{
    if (_lblHeader)
        _lblHeader->SetText(header);
}

void BtnEvent::SetLine(const std::string& line)
{
    if (_lblLine)
        _lblLine->SetText(line);
}

void BtnEvent::SetTimer(const std::string& timer)
{
    // Empty text hides the whole timer object, not just its label.
    if (_timer)
        _timer->SetActive(!timer.empty());
    if (_lblTimer)
        _lblTimer->SetText(timer);
}
