#pragma once

#include "engine/ComponentOf.h"

#include <string>

namespace Engine {
class ComponentRegistry;
class Label;
class SceneObject;
} // namespace Engine

class ButtonExt;

// A main-screen button for a timed event. The events are not in the game yet:
// the buttons announce them ("Soon") and pressing does nothing.
class BtnEvent : public Engine::ComponentOf<BtnEvent> {
public:
    template <class Builder> static Builder& BaseProperties(Builder& type);

protected:
    void Show(const std::string& label, const std::string& progress, bool timerShown);

    ButtonExt* _button = nullptr;
    Engine::SceneObject* _timer = nullptr;
    Engine::Label* _lblTimer = nullptr;
    Engine::Label* _lblHeader = nullptr;
    Engine::Label* _lblProgress = nullptr;
};

#include "engine/templates/ComponentTypeBuilder.h"

template <class Builder> Builder& BtnEvent::BaseProperties(Builder& type)
{
    return type.Reference("button", &BtnEvent::_button)
        .Reference("timer", &BtnEvent::_timer)
        .Reference("lblTimer", &BtnEvent::_lblTimer)
        .Reference("lblHeader", &BtnEvent::_lblHeader)
        .Reference("lblProgress", &BtnEvent::_lblProgress);
}
