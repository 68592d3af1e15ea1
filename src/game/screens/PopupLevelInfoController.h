#pragma once

#include "game/screens/PopupScaleController.h"

#include <string>

namespace Engine {
class Label;
}

// A short boast at the start of some levels; it closes itself after a few seconds.
class PopupLevelInfoController : public Engine::ComponentOf<PopupLevelInfoController, PopupScaleController> {
public:
    // {1} is the theme's accent for text (BoardTheme.accentInk), which reads on the card.
    static constexpr const char* _textFormat =
        "Only <color={1}>{0}</color> of the\nplayers solved this level\nat the first try!";

    static void Register(Engine::ComponentRegistry& registry);
    // The text for a percentage already formatted ("63.5").
    static std::string TextFor(const std::string& percentage);

    const std::string& text() const;

    void InitializeContent(const PopupArgs& args) override;
    void Update() override;

private:
    Engine::Label* _lblText = nullptr;
    float _timeToClose = 3.0f;
};
