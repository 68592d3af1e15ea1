#pragma once

#include "engine/ComponentOf.h"
#include "engine/Event.h"

#include <cstdint>
#include <string_view>

namespace Engine {
class ComponentRegistry;
class Image;
class Label;
class SceneObject;
} // namespace Engine

class ButtonExt;

// One day of the daily challenge's calendar: its number on a face coloured by its state,
// a ring when it is today. Only a day that can be played takes a press.
class DailyCalendarDay : public Engine::ComponentOf<DailyCalendarDay> {
public:
    enum class State {
        Solved,
        Started,
        Open,
        // Still to come.
        Locked,
        // Past, and too old to be played now.
        Closed,
    };

    static void Register(Engine::ComponentRegistry& registry);
    static std::string_view NameOf(State state);

    Engine::Event<std::int32_t> onPressed;

    std::int32_t day() const { return _day; }
    State state() const { return _state; }
    bool today() const { return _today; }

    void Setup(std::int32_t day, State state, bool today);

    void OnEnable() override;

private:
    ButtonExt* _button = nullptr;
    Engine::Image* _face = nullptr;
    Engine::Label* _number = nullptr;
    Engine::SceneObject* _mark = nullptr;
    std::int32_t _day = 0;
    State _state = State::Locked;
    bool _today = false;
};
