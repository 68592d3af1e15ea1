/*
 * Fills the popup's texts from arguments read by position, after the base has handled them, and
 * reads the shown texts back from the labels, so no copy is kept here.
 */
#include "game/screens/PopupAlertMessageController.h"

#include "engine/ui/Label.h"
#include "game/ui/ButtonExt.h"
#include "game/ui/TextLocalizable.h"

#include <string>

void PopupAlertMessageController::Register(Engine::ComponentRegistry& registry)
{
    auto type = registry.Add<PopupAlertMessageController>("PopupAlertMessageController");
    ScaleProperties(type)
        .Reference("header", &PopupAlertMessageController::_lblHeader)
        .Reference("message", &PopupAlertMessageController::_lblMessage);
}

void PopupAlertMessageController::InitializeContent(const PopupArgs& args)
{
    PopupController::InitializeContent(args);
    // The pointer form of any_cast gives null instead of throwing, and matches only an exact
    // std::string: a const char* counts as missing, as does an index past the end.
    auto text = [&args](std::size_t index, const char* fallback) {
        const std::string* given = index < args.size() ? std::any_cast<std::string>(&args[index]) : nullptr;
        return given ? *given : std::string(fallback);
    };
    if (_lblHeader)
        _lblHeader->SetText(text(0, ""));
    if (_lblMessage)
        _lblMessage->SetText(text(1, ""));
    if (TextLocalizable* label = _btnClose ? _btnClose->label() : nullptr)
        label->SetText(text(2, "Close"));
}

std::string PopupAlertMessageController::header() const { return _lblHeader ? _lblHeader->text() : std::string(); }

std::string PopupAlertMessageController::message() const { return _lblMessage ? _lblMessage->text() : std::string(); }
