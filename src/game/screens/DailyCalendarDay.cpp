/*
 * Draws one calendar day and passes its press on. Setup stores the day and its state, then paints
 * whichever of the four template references are present. The click handler set in OnEnable reads
 * the stored values when the press comes, so Setup can be called again for another day without
 * subscribing anew.
 */
#include "game/screens/DailyCalendarDay.h"

#include "engine/SceneObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/puzzle/model/ChallengeCalendar.h"
#include "game/puzzle/BoardTheme.h"
#include "game/ui/ButtonExt.h"

void DailyCalendarDay::Register(Engine::ComponentRegistry& registry)
{
    using Self = DailyCalendarDay;
    registry.Add<DailyCalendarDay>("DailyCalendarDay")
        .Reference("button", &Self::_button)
        .Reference("face", &Self::_face)
        .Reference("number", &Self::_number)
        .Reference("mark", &Self::_mark);
}

std::string_view DailyCalendarDay::NameOf(State state)
{
    switch (state) {
    case State::Solved:
        return "solved";
    case State::Started:
        return "started";
    case State::Open:
        return "open";
    case State::Locked:
        return "locked";
    case State::Closed:
        return "closed";
    }
    // Reached only by a value outside the enumerators, which is then named as a closed day.
    return "closed";
}

void DailyCalendarDay::OnEnable()
{
    if (Engine::Button* target = _button ? _button->button() : nullptr)
        target->onClick.Subscribe(*this, [this] {
            // The state is tested here as well as on the button. Before the first Setup it is
            // Locked, so an early press raises nothing.
            if (_state == State::Open || _state == State::Started)
                onPressed.Raise(_day);
        });
}

void DailyCalendarDay::Setup(std::int32_t day, State state, bool today)
{
    _day = day;
    _state = state;
    _today = today;
    const BoardTheme& theme = BoardTheme::Instance();
    // Started and Open are the playable states. A solved day is not among them, so its button is
    // disabled like a locked one.
    const bool playable = state == State::Open || state == State::Started;
    if (_face) {
        switch (state) {
        case State::Solved:
            _face->SetColor(theme.accent);
            break;
        case State::Started:
            _face->SetColor(theme.clueHighlighted);
            break;
        case State::Open:
            _face->SetColor(theme.paper);
            break;
        case State::Locked:
        case State::Closed:
            _face->SetColor(theme.card);
            break;
        }
    }
    if (_number) {
        _number->SetText(std::to_string(ChallengeCalendar::DateOf(day).day));
        // Solved is tested first because its face has the accent colour and needs the matching
        // text colour. Playable days get full ink, the rest muted ink.
        _number->SetColor(state == State::Solved ? theme.onAccent : playable ? theme.ink : theme.mutedInk);
    }
    if (_mark)
        _mark->SetActive(today);
    if (_button)
        _button->SetState(playable ? ButtonExtState::Normal : ButtonExtState::Disabled);
}
