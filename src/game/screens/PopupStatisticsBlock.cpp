/*
 * Builds a titled list of rows by copying one template row that stays hidden. AddCell places each
 * copy under the template's parent, fills it in and records it, so the recorded cells keep the
 * order of the calls.
 */
#include "game/screens/PopupStatisticsBlock.h"

#include "engine/Logger.h"
#include "engine/SceneObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Label.h"
#include "game/screens/PopupStatisticsCell.h"

void PopupStatisticsBlock::Register(Engine::ComponentRegistry& registry)
{
    using Self = PopupStatisticsBlock;
    registry.Add<PopupStatisticsBlock>("PopupStatisticsBlock")
        .Reference("header", &Self::_lblHeader)
        .Reference("cell", &Self::_cell)
        .Remapped(&Self::_cells);
}

void PopupStatisticsBlock::Awake()
{
    // Room for 20 rows up front; the list still grows beyond that.
    _cells.reserve(20);
    if (_cell)
        _cell->gameObject().SetActive(false);
}

std::string PopupStatisticsBlock::header() const { return _lblHeader ? _lblHeader->text() : std::string(); }

void PopupStatisticsBlock::SetHeader(const std::string& header)
{
    if (_lblHeader)
        _lblHeader->SetText(header);
}

PopupStatisticsCell* PopupStatisticsBlock::AddCell(const std::string& icon, const std::string& text, const std::string& value)
{
    if (!_cell) {
        Engine::Logger::Warning("[Statistics] the block '" + gameObject().name() + "' has no row to copy");
        return nullptr;
    }
    // The copy is made from a row that Awake has switched off, so it is switched on explicitly
    // before it is filled.
    PopupStatisticsCell& cell = Engine::TemplateLibrary::Current().Instantiate(*_cell, _cell->gameObject().parent());
    cell.gameObject().SetActive(true);
    cell.SetIcon(icon);
    cell.SetText(text);
    cell.SetValue(value);
    _cells.push_back(&cell);
    // The pointer is also kept in the block's list; the caller may ignore it, as the statistics
    // popup does.
    return &cell;
}
