#pragma once

#include "engine/ComponentOf.h"

#include <cstdint>
#include <string>

namespace Engine {
class ComponentRegistry;
class Label;
class SceneObject;
} // namespace Engine

class ButtonExt;

// A main-screen card for a timed event: its header, a line under it, the button with its
// label, the progress beside it and the timer above, in whole minutes. The card refreshes
// itself once a minute while it shows, and at once when the day rolls over, so a screen left
// at rest wakes once a minute.
class BtnEvent : public Engine::ComponentOf<BtnEvent> {
public:
    // A template because the builder's type depends on the component being registered; returning
    // it lets the derived type chain properties of its own.
    template <class Builder> static Builder& BaseProperties(Builder& type);

    std::string buttonLabel() const;
    std::string headerText() const;
    std::string lineText() const;
    std::string progressText() const;
    std::string timerText() const;
    bool buttonEnabled() const;

    static constexpr double kRefreshSeconds = 60.0;

    // "6d 16h", "13h 59m", "42m": the time left, rounded up to the minute.
    static std::string Countdown(std::int32_t seconds);

    void Start() override;
    void OnEnable() override;

protected:
    // The card's contents now, and what its button does: each card's own.
    virtual void Refresh() {}
    virtual void Pressed() {}
    void Show(const std::string& label, const std::string& progress, bool enabled);
    void SetHeader(const std::string& header);
    void SetLine(const std::string& line);
    void SetTimer(const std::string& timer);

    ButtonExt* _button = nullptr;
    Engine::SceneObject* _timer = nullptr;
    Engine::Label* _lblTimer = nullptr;
    Engine::Label* _lblHeader = nullptr;
    Engine::Label* _lblLine = nullptr;
    Engine::Label* _lblProgress = nullptr;

private:
    // Refreshes the card every kRefreshSeconds, by a delayed call that wakes the frame it needs.
    void ScheduleRefresh();
};

#include "engine/templates/ComponentTypeBuilder.h"

template <class Builder> Builder& BtnEvent::BaseProperties(Builder& type)
{
    return type.Reference("button", &BtnEvent::_button)
        .Reference("timer", &BtnEvent::_timer)
        .Reference("lblTimer", &BtnEvent::_lblTimer)
        .Reference("lblHeader", &BtnEvent::_lblHeader)
        .Reference("lblLine", &BtnEvent::_lblLine)
        .Reference("lblProgress", &BtnEvent::_lblProgress);
}
