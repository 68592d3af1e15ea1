/*
 * Holds the three labels of one statistics row and passes text to and from them. Any label may be
 * absent from the template: its setter then does nothing, and reading a missing caption or value
 * gives an empty string.
 */
#include "game/screens/PopupStatisticsCell.h"

#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Label.h"
#include "game/ui/IconFont.h"

void PopupStatisticsCell::Register(Engine::ComponentRegistry& registry)
{
    using Self = PopupStatisticsCell;
    registry.Add<PopupStatisticsCell>("PopupStatisticsCell")
        .Reference("icon", &Self::_imgIcon)
        .Reference("text", &Self::_lblText)
        .Reference("value", &Self::_lblValue);
}

void PopupStatisticsCell::SetIcon(const std::string& icon)
{
    // The icon is a label too, so the name goes through the icon font rather than being set as its
    // text.
    if (_imgIcon)
        IconFont::Show(*_imgIcon, icon);
}

void PopupStatisticsCell::SetText(const std::string& text)
{
    if (_lblText)
        _lblText->SetText(text);
}

void PopupStatisticsCell::SetValue(const std::string& value)
{
    if (_lblValue)
        _lblValue->SetText(value);
}

std::string PopupStatisticsCell::text() const { return _lblText ? _lblText->text() : std::string(); }
std::string PopupStatisticsCell::value() const { return _lblValue ? _lblValue->text() : std::string(); }
