/*
 * Shows a short line with a percentage and closes itself when its time runs out. InitializeContent
 * puts the text together through TextFor, and Update then counts _timeToClose down frame by frame
 * until it calls Close.
 */
#include "game/screens/PopupLevelInfoController.h"

#include "engine/Runtime.h"
#include "engine/ui/Label.h"
#include "game/puzzle/BoardTheme.h"
#include "game/ui/ButtonExt.h"

void PopupLevelInfoController::Register(Engine::ComponentRegistry& registry)
{
    auto type = registry.Add<PopupLevelInfoController>("PopupLevelInfoController");
    ScaleProperties(type)
        .Reference("text", &PopupLevelInfoController::_lblText)
        .Field("timeToClose", &PopupLevelInfoController::_timeToClose);
}

std::string PopupLevelInfoController::TextFor(const std::string& percentage)
{
    // Both slots must be in _textFormat: find returns npos for a missing one and replace then
    // throws. "63.5" fills {0} as "63.5%".
    std::string text = _textFormat;
    const auto fill = [&text](std::string_view slot, const std::string& value) { text.replace(text.find(slot), slot.size(), value); };
    fill("{0}", percentage + "%");
    fill("{1}", BoardTheme::Instance().accentInk.ToHex());
    return text;
}

const std::string& PopupLevelInfoController::text() const
{
    // Returned by reference, so the empty text has to outlive the call.
    static const std::string none;
    return _lblText ? _lblText->text() : none;
}

void PopupLevelInfoController::InitializeContent(const PopupArgs& args)
{
    PopupController::InitializeContent(args);
    // The argument has to hold a std::string; a literal stored as const char* would not match and
    // would show 0.0%.
    const std::string* percentage = args.empty() ? nullptr : std::any_cast<std::string>(&args[0]);
    if (_lblText)
        _lblText->SetText(TextFor(percentage ? *percentage : std::string("0.0")));
}

void PopupLevelInfoController::Update()
{
    if (_closed) {
        Sleep();
        return;
    }
    _timeToClose -= Engine::Runtime::Current().time().deltaTime;
    if (_timeToClose <= 0.0f)
        Close();
}
