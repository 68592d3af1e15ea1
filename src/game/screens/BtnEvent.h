/*
 * Gives the event buttons a common set of wired parts and one way to fill them in. A derived type
 * passes its own builder to BaseProperties while registering, then calls Show from Start, once the
 * references are set.
 */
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
    // A template because the builder's type depends on the component being registered; returning
    // it lets the derived type chain properties of its own.
    template <class Builder> static Builder& BaseProperties(Builder& type);

    void RemapReferences(const Engine::CloneMap& map) override;

protected:
    // The label goes on the button itself, the progress text into its separate label.
    void Show(const std::string& label, const std::string& progress, bool timerShown);

    ButtonExt* _button = nullptr;
    Engine::SceneObject* _timer = nullptr;
    Engine::Label* _lblTimer = nullptr;
    Engine::Label* _lblHeader = nullptr;
    Engine::Label* _lblProgress = nullptr;
};

#include "engine/templates/ComponentTypeBuilder.h"

// Defined in the header so that each derived type's source file can instantiate it for its own
// builder.
template <class Builder> Builder& BtnEvent::BaseProperties(Builder& type)
{
    return type.template Reference<ButtonExt>("button", [](BtnEvent& self, ButtonExt* button) { self._button = button; })
        .template Reference<Engine::SceneObject>("timer", [](BtnEvent& self, Engine::SceneObject* timer) { self._timer = timer; })
        .template Reference<Engine::Label>("lblTimer", [](BtnEvent& self, Engine::Label* label) { self._lblTimer = label; })
        .template Reference<Engine::Label>("lblHeader", [](BtnEvent& self, Engine::Label* label) { self._lblHeader = label; })
        .template Reference<Engine::Label>("lblProgress", [](BtnEvent& self, Engine::Label* label) { self._lblProgress = label; });
}
