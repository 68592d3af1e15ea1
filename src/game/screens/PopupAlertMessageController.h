#pragma once

#include "game/screens/PopupScaleController.h"

#include <string>

namespace Engine {
class Label;
}

// A header, a message and a close button: the alerts of failed requests and short notes.
// The no-internet popup is the same controller in a template of its own.
class PopupAlertMessageController : public Engine::ComponentOf<PopupAlertMessageController, PopupScaleController> {
public:
    static void Register(Engine::ComponentRegistry& registry);

    // Header, message and, optionally, the close button's label ("Close" without one).
    void InitializeContent(const PopupArgs& args) override;
    std::string header() const;
    std::string message() const;

private:
    Engine::Label* _lblHeader = nullptr;
    Engine::Label* _lblMessage = nullptr;
};
