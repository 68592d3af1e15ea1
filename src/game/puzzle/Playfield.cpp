#include "game/puzzle/Playfield.h"

#include "engine/Logger.h"
#include "engine/Runtime.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/progress/SavesManager.h"
#include "game/puzzle/Keyboard.h"
#include "game/puzzle/PlayfieldCell.h"
#include "game/puzzle/PlayfieldHint.h"
#include "game/puzzle/PlayfieldRow.h"
#include "game/ui/ButtonExt.h"

#include <algorithm>
#include <cmath>

using Engine::Tweens;

class Playfield::RulesListener final : public PuzzleModelListener {
public:
    explicit RulesListener(Playfield& board) : _board(board) {}

    void OnLetterTyped(int cellIndex, const std::string& value, bool right) override
    {
        if (PlayfieldCell* cell = Cell(cellIndex))
            cell->SetValue(value, right);
    }

    void OnSmile() override { OnNeedToAnimateSmile.Raise(); }

    void OnMistake(int row, int column) override
    {
        OnNeedToAnimateMistake.Raise();
        if (AnalyticsManager* analytics = AnalyticsManager::Instance())
            analytics->LogGameMadeMistake(row, column);
        if (!_board.TutorialPassed())
            return;
        if (GameplaySaves* gameplay = SavesManager::gameplaySaves())
            gameplay->IncrementMistakes(1);
    }

    void OnCellSolved(int cellIndex, bool animated, float delay) override
    {
        if (PlayfieldCell* cell = Cell(cellIndex))
            cell->Solve(animated, delay);
    }

    void OnCellStateRecorded(int cellIndex) override
    {
        GameplaySaves* gameplay = SavesManager::gameplaySaves();
        if (!gameplay)
            return;
        // A save cut short still records every solve.
        auto& states = gameplay->cellsStates;
        if (states.size() < _board._cells.size())
            states.resize(_board._cells.size(), 0);
        states[static_cast<std::size_t>(cellIndex)] = 1;
    }

    void OnSideUnlocked(int cellIndex, LockDirection side, bool animated) override
    {
        if (PlayfieldCell* cell = Cell(cellIndex))
            cell->UnlockDirection(side, animated);
    }

    void OnKeysRefreshed() override
    {
        if (_board._keyboard)
            _board._keyboard->ApplyKeyStates(_board._model->keyStates());
    }

    void OnCluesUpdated(bool) override
    {
        if (_board._model)
            _board.ShowClues();
    }

    void OnGlee() override { OnNeedToAnimateGlee.Raise(); }

    void OnSelectionChanged() override
    {
        const auto& models = _board._model->cells();
        for (std::size_t k = 0; k < _board._cells.size(); ++k)
            _board._cells[k]->SetState(models[k].state());
        _board.ShowClues();
    }

    void OnNavigated() override { _board.ScrollToActiveRow(true); }

    void OnLevelSolved() override { _board.AnimateLevelAndComplete(); }

private:
    // None while the board builds its views.
    PlayfieldCell* Cell(int cellIndex) const
    {
        const auto k = static_cast<std::size_t>(cellIndex);
        return k < _board._cells.size() ? _board._cells[k] : nullptr;
    }

    Playfield& _board;
};

Playfield::Playfield(const Playfield& other)
    : ComponentOf<Playfield>(other), _parts(other._parts), _keyboard(other._keyboard)
{
}

Playfield::Playfield() = default;

Playfield::~Playfield() = default;


void Playfield::Register(Engine::ComponentRegistry& registry)
{
    using Engine::SceneObject;
    registry.Add<Playfield>("Playfield")
        .TemplateProperty("columnClueTemplate", [](Playfield& self, Engine::TemplateRef clue) { self._parts.hintColTemplate = std::move(clue); })
        .TemplateProperty("rowClueTemplate", [](Playfield& self, Engine::TemplateRef clue) { self._parts.hintRowTemplate = std::move(clue); })
        .TemplateProperty("rowTemplate", [](Playfield& self, Engine::TemplateRef row) { self._parts.rowTemplate = std::move(row); })
        .Reference<SceneObject>("columnClues", [](Playfield& self, SceneObject* parent) { self._parts.columnClues = parent; })
        .Reference<SceneObject>("rowClues", [](Playfield& self, SceneObject* parent) { self._parts.rowClues = parent; })
        .Reference<SceneObject>("rows", [](Playfield& self, SceneObject* parent) { self._parts.rows = parent; })
        .Reference<Engine::ScrollView>("scrollView", [](Playfield& self, Engine::ScrollView* view) { self._parts.scrollView = view; })
        .Reference<Engine::RectTransform>("topHeader", [](Playfield& self, Engine::RectTransform* header) { self._parts.topHeader = header; })
        .Reference<Engine::RectTransform>("topMask", [](Playfield& self, Engine::RectTransform* mask) { self._parts.topMask = mask; })
        .Reference<Engine::LayoutGroup>("contentLayout", [](Playfield& self, Engine::LayoutGroup* layout) { self._parts.contentLayout = layout; })
        .Reference<Engine::RectMask>("overlayMask", [](Playfield& self, Engine::RectMask* mask) { self._parts.overlayMask = mask; })
        .Reference<Engine::FadeGroup>("fadeGroup", [](Playfield& self, Engine::FadeGroup* group) { self._parts.fadeGroup = group; });
}

void Playfield::OnEnable()
{
    if (_parts.fadeGroup)
        Tweens::Fade(*_parts.fadeGroup, 1.0f, 0.7f).From(0.0f);
}

float Playfield::CellSize(int lettersInRow)
{
    if (lettersInRow <= 0)
        return _cellMaxSize;
    const float n = static_cast<float>(lettersInRow);
    return std::min((_widthMax - _hintRowWidth - kCellSpacing * n) / n, _cellMaxSize);
}

template <class View>
std::vector<View*> Playfield::MakeCopies(const Engine::TemplateRef& view, Engine::SceneObject* parent, int count)
{
    std::vector<View*> views;
    if (!parent)
        return views;
    views.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int k = 0; k < count; ++k)
        if (View* made = view.Instantiate<View>(parent))
            views.push_back(made);
    return views;
}

void Playfield::BuildPlayfieldWithLevel(const GlyphicaLevel& level)
{
    if (_model) {
        Engine::Logger::Error("[Playfield] The board is already built; a second level is ignored");
        return;
    }
    // The rules first. Their first clue update already reports (a row complete from the
    // start fills its gap with glee); views that do not exist yet take it from the model later.
    _listener = std::make_unique<RulesListener>(*this);
    _model = std::make_unique<PuzzleModel>(level, _listener.get());
    const auto [n, rowsCount] = _model->GetPlayfieldSize();
    const float c = CellSize(n);
    const float rowWidth = c * static_cast<float>(n) + kCellSpacing * static_cast<float>(std::max(n - 1, 0));
    const float gridHeight = c * static_cast<float>(rowsCount) + kRowSpacing * static_cast<float>(std::max(rowsCount - 1, 0));

    _hintCols = MakeCopies<PlayfieldHint>(_parts.hintColTemplate, _parts.columnClues, static_cast<int>(_model->hintCols().size()));
    _hintRows = MakeCopies<PlayfieldHint>(_parts.hintRowTemplate, _parts.rowClues, rowsCount);
    _rows = MakeCopies<PlayfieldRow>(_parts.rowTemplate, _parts.rows, rowsCount);
    for (PlayfieldHint* clue : _hintCols)
        clue->InitializeWithWidth(c);
    for (PlayfieldHint* clue : _hintRows)
        clue->InitializeWithHeight(c);
    if (_hintCols.size() != _model->hintCols().size() || _hintRows.size() != static_cast<std::size_t>(rowsCount) ||
        _rows.size() != static_cast<std::size_t>(rowsCount)) {
        Engine::Logger::Error("[Playfield] The board's templates are missing; the level is not shown");
        _model.reset();
        return;
    }
    // Rows and clues are placed by hand, row i at i * (c + 1) from the top.
    const float rowStep = c + kRowSpacing;
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        _rows[i]->SetSize(c);
        _rows[i]->CreateCells(n);
        if (_rows[i]->cells().size() != static_cast<std::size_t>(n)) {
            Engine::Logger::Error("[Playfield] The row's cell template is missing; the level is not shown");
            _model.reset();
            return;
        }
        _rows[i]->rectTransform().SetAnchoredPosition({rowWidth / 2.0f, -rowStep * static_cast<float>(i) - c / 2.0f});
    }
    for (std::size_t i = 0; i < _hintRows.size(); ++i)
        _hintRows[i]->rectTransform().SetAnchoredPosition({_hintRowWidth / 2.0f, -rowStep * static_cast<float>(i) - c / 2.0f});
    for (std::size_t j = 0; j < _hintCols.size(); ++j)
        _hintCols[j]->rectTransform().SetAnchoredPosition({(c + kCellSpacing) * static_cast<float>(j) + c / 2.0f, 0.0f});
    // The containers take the grid's size, so the content can be measured at once.
    if (!_hintCols.empty())
        if (Engine::RectTransform* clues = _hintCols.front()->rectTransform().parent())
            clues->SetSizeDelta({rowWidth, clues->sizeDelta().y});
    if (!_rows.empty()) {
        if (Engine::RectTransform* rows = _rows.front()->container())
            rows->SetSizeDelta({rowWidth, gridHeight});
        if (Engine::RectTransform* clues = _hintRows.front()->rectTransform().parent())
            clues->SetSizeDelta({clues->sizeDelta().x, gridHeight});
    }

    const auto& models = _model->cells();
    _cells.clear();
    _cells.reserve(models.size());
    for (std::size_t k = 0; k < models.size(); ++k) {
        PlayfieldCell* cell = _rows[k / n]->cells()[k % n];
        cell->Initialize(models[k]);
        cell->gameObject().SetName("Cell " + std::to_string(k));
        cell->SetOnPressed([this](PlayfieldCell& pressed) { PlayfieldCellPressed(pressed); });
        _cells.push_back(cell);
    }
    for (std::size_t r = 0; r < _rows.size(); ++r)
        _rows[r]->gameObject().SetName("Row " + std::to_string(r));

    int lettersCount = 0;
    for (std::size_t j = 0; j < _hintCols.size(); ++j) {
        const PuzzleClue& clue = _model->hintCols()[j];
        for (const ClueLetter& entry : clue.letters())
            _hintCols[j]->AddLetter(entry.letter);
        _hintCols[j]->gameObject().SetName("Column clue " + std::to_string(j));
        lettersCount = std::max(lettersCount, clue.lettersCount());
    }
    for (std::size_t i = 0; i < _hintRows.size(); ++i) {
        for (const ClueLetter& entry : _model->hintRows()[i].letters())
            _hintRows[i]->AddLetter(entry.letter);
        _hintRows[i]->gameObject().SetName("Row clue " + std::to_string(i));
    }
    ShowClues();

    if (_keyboard)
        _keyboard->Initialize(KeyboardLocalization::EN, [this](const std::string& value) { KeyPressed(value); },
                              [this] { KeyLeftPressed(); }, [this] { KeyRightPressed(); });
    _model->InitializeKeyStates();
    if (const GameplaySaves* gameplay = SavesManager::gameplaySaves())
        _model->Restore(gameplay->cellsStates);

    AlignPuzzle(c, lettersCount);
    if (_parts.scrollView && _parts.scrollView->content())
        Engine::LayoutRebuilder::ForceRebuild(*_parts.scrollView->content());
    ActivateFirst();
    ScrollToActiveRow(false);
}

void Playfield::ShowClues()
{
    for (std::size_t j = 0; j < _hintCols.size(); ++j)
        _hintCols[j]->Apply(_model->hintCols()[j]);
    for (std::size_t i = 0; i < _hintRows.size(); ++i)
        _hintRows[i]->Apply(_model->hintRows()[i]);
}

bool Playfield::TutorialPassed() const
{
    const GameSaves* game = SavesManager::gameSaves();
    return game && game->tutorialState > TutorialState::Level1Step9FinishLastWord;
}

// --- input

void Playfield::KeyPressed(const std::string& value)
{
    if (!_model)
        return;
    if (_model->KeyPressed(value) == PuzzleModel::TypeResult::Right)
        ScrollToActiveRow(true);
}

void Playfield::KeyLeftPressed()
{
    if (_model)
        _model->KeyLeftPressed();
}

void Playfield::KeyRightPressed()
{
    if (_model)
        _model->KeyRightPressed();
}

void Playfield::PlayfieldCellPressed(const PlayfieldCell& cell)
{
    if (!_model)
        return;
    ActivateCell(cell.i() * _model->lettersInRow() + cell.j());
    ScrollToActiveRow(true);
}

void Playfield::ActivateCell(int index)
{
    if (_model)
        _model->ActivateCell(index);
}

void Playfield::ActivateFirst()
{
    if (_model)
        _model->ActivateFirst();
}

void Playfield::SelectActiveCell()
{
    if (_model)
        _model->SelectActiveCell();
}

void Playfield::UnselectActiveCell()
{
    if (_model)
        _model->UnselectActiveCell();
}

void Playfield::SolveCellWithIndex(int cellIndex, bool animated)
{
    if (_model)
        _model->SolveCellWithIndex(cellIndex, animated);
}

void Playfield::SolveCellWithIndex(int i, int j)
{
    if (_model)
        _model->SolveCellWithIndex(i, j, true);
}

bool Playfield::CheckIfLevelSolved() const { return _model && _model->CheckIfLevelSolved(); }

void Playfield::NeedToCompleteLevel()
{
    if (!_model)
        return;
    // Solving the solved cells again would raise the completion once more for each of them.
    const auto& cells = _model->cells();
    for (std::size_t k = 0; k < cells.size(); ++k)
        if (!cells[k].solved())
            SolveCellWithIndex(static_cast<int>(k), false);
}

void Playfield::DisableAllCells()
{
    for (PlayfieldCell* cell : _cells)
        if (ButtonExt* button = cell->button())
            button->SetState(ButtonExtState::Disabled);
}

void Playfield::EnableAllNonSolvedCells()
{
    for (PlayfieldCell* cell : _cells)
        if (ButtonExt* button = cell->button(); button && !cell->solved())
            button->SetState(ButtonExtState::Normal);
}

// --- presentation

float Playfield::AnimateLevelAndComplete()
{
    float end = 0.0f;
    int m = 0;
    for (PlayfieldCell* cell : _cells) {
        if (!cell->isLetter())
            continue;
        end = std::max(end, cell->AnimateWithDelay(0.2f + 0.05f * static_cast<float>(m)));
        ++m;
    }
    OnLevelSolved.Raise(end);
    return end;
}

void Playfield::AlignPuzzle(float cellSize, int lettersCount)
{
    if (!_model || !_parts.scrollView || !_parts.contentLayout)
        return;
    const float rowsCount = static_cast<float>(_model->rowsCount());
    Engine::RectOffset padding = _parts.contentLayout->padding();
    const float viewportHeight = _parts.scrollView->viewport().rect().height;
    const float scrollCenter = (viewportHeight - padding.bottom) / 2.0f;
    const float headerHeight = kClueLetterStep * static_cast<float>(lettersCount) + kHeaderPadding;
    const float puzzleHeight = cellSize * rowsCount + headerHeight + rowsCount - 1.0f;
    const float offset = std::max(headerHeight, std::trunc(scrollCenter - puzzleHeight / 2.0f + headerHeight));

    if (Engine::RectTransform* header = _parts.topHeader) {
        header->SetSizeDelta({header->sizeDelta().x, headerHeight});
        header->SetAnchoredPosition({header->anchoredPosition().x, -offset});
    }
    if (Engine::RectTransform* mask = _parts.topMask)
        mask->SetSizeDelta({mask->sizeDelta().x, offset});
    padding.top = offset;
    _parts.contentLayout->SetPadding(padding);
    if (_parts.overlayMask) {
        Engine::RectOffset overlay = _parts.overlayMask->padding();
        overlay.top = offset - 2.0f;
        _parts.overlayMask->SetPadding(overlay);
    }
}

void Playfield::ScrollToActiveRow(bool animated)
{
    if (!_model || !_parts.scrollView || !_parts.contentLayout)
        return;
    const int active = _model->activeCell();
    Engine::RectTransform* content = _parts.scrollView->content();
    if (active < 0 || active >= static_cast<int>(_cells.size()) || !content)
        return;
    const float viewportHeight = _parts.scrollView->viewport().rect().height;
    const float contentHeight = content->rect().height;
    if (viewportHeight >= contentHeight)
        return;
    const Engine::RectTransform& row = _rows[static_cast<std::size_t>(active / _model->lettersInRow())]->rectTransform();
    const Engine::RectTransform* container = row.parent();
    const float rowOffset = row.anchoredPosition().y + (container ? container->anchoredPosition().y : 0.0f);
    const Engine::RectOffset padding = _parts.contentLayout->padding();
    const float viewportCenter = (viewportHeight - padding.top - padding.bottom) / 2.0f + padding.top;
    const float s = viewportCenter + rowOffset;
    const float target = s > 0.0f ? 0.0f : std::min(contentHeight - viewportHeight, -s);
    // A newer scroll replaces one still gliding, so the two never fight.
    Tweens::Kill(content);
    if (animated)
        Tweens::AnchorPosY(*content, target, 0.3f);
    else
        content->SetAnchoredPosition({content->anchoredPosition().x, target});
}

