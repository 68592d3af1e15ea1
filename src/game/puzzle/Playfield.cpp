/*
 * Shows a puzzle session as a board of rows, cells and clues, feeds key presses and taps back to
 * the rules, and runs the tutorial on top. Input goes to the session or its model, and the results
 * return through RulesListener, which updates the views. BuildPlayfieldWithLevel must succeed
 * first: until it does _model is null, and the input and layout methods return early. LayOut can
 * be repeated when the available area changes. The tutorial step lives in the game saves;
 * completing one increments it and calls ProcessTutorial to set up the next.
 */
#include "game/puzzle/Playfield.h"

#include "engine/Logger.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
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
#include "game/puzzle/BoardTheme.h"
#include "game/puzzle/Keyboard.h"
#include "game/puzzle/PlayfieldCell.h"
#include "game/puzzle/PlayfieldHint.h"
#include "game/puzzle/PlayfieldRow.h"
#include "game/puzzle/TutorialArrowController.h"
#include "game/puzzle/TutorialBubble.h"
#include "game/puzzle/TutorialHand.h"
#include "game/puzzle/model/TutorialData.h"
#include "game/ui/ButtonExt.h"
#include "game/ui/ReducedMotion.h"

#include <algorithm>
#include <cmath>

using Engine::Tweens;

// Carries the rules' reports to the views. It is attached before the views exist, so reports about
// a cell go through Cell(), which gives null until that cell has been built.
class Playfield::RulesListener final : public LevelSessionListener {
public:
    explicit RulesListener(Playfield& board) : _board(board) {}

    void OnLetterTyped(int cellIndex, const std::string& value, bool right) override
    {
        if (PlayfieldCell* cell = Cell(cellIndex))
            cell->SetValue(value, right);
    }

    void OnSmile() override { OnNeedToAnimateSmile.Raise(); }

    void OnMistake(int, int) override { OnNeedToAnimateMistake.Raise(); }

    void OnCellSolved(int cellIndex, bool animated, float delay) override
    {
        if (PlayfieldCell* cell = Cell(cellIndex))
            cell->Solve(animated, delay);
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
        // During MakePuzzle the model pointer is still null, so the first clue update is dropped
        // here; the build calls ShowClues itself once the clue views are ready.
        if (_board._model)
            _board.ShowClues();
    }

    void OnGlee() override { OnNeedToAnimateGlee.Raise(); }

    void OnSelectionChanged() override
    {
        const auto& models = _board._model->cells();
        // The loop is bounded by the views, not the models, so it does nothing before the cells
        // are built.
        for (std::size_t k = 0; k < _board._cells.size(); ++k)
            _board._cells[k]->SetState(models[k].state());
        _board.ShowClues();
    }

    void OnNavigated() override { _board.ScrollToActiveRow(true); }

    void OnLevelSolved() override
    {
        _board.AnimateLevelAndComplete();
        // Restoring a saved level can report it as solved again. That must not advance the saved
        // tutorial, so only a solve made in play completes the step.
        if (_board._tutorialEnabled && !_board._session->restoring() && CurrentTutorialState() == TutorialState::Level1Step9FinishLastWord)
            _board.CompleteTutorialStep();
    }

    void OnCellActivated(int) override
    {
        if (_board._tutorialEnabled && CurrentTutorialState() == TutorialState::Level1Step8SecondWordSelection)
            _board.CompleteTutorialStep();
    }

    void OnSolveProcessed(int) override
    {
        if (_board._tutorialEnabled && !_board._session->restoring())
            _board.ProcessSolvedCellTutorial();
    }

private:
    // None while the board builds its views.
    PlayfieldCell* Cell(int cellIndex) const
    {
        // The cast turns a negative index into a very large one, so the single comparison below
        // rejects both -1 and an index past the end.
        const auto k = static_cast<std::size_t>(cellIndex);
        return k < _board._cells.size() ? _board._cells[k] : nullptr;
    }

    Playfield& _board;
};

// Copies only the template parts and the keyboard pointer. The session, model, views and tutorial
// pointers start at their defaults, so a copy has to be built with its own level.
Playfield::Playfield(const Playfield& other)
    : ComponentOf<Playfield>(other), _parts(other._parts), _keyboard(other._keyboard)
{
}

Playfield::Playfield() = default;

// The session may outlive the board: it reports to nothing once the board is gone.
Playfield::~Playfield() { Unbuild(); }

// Detaches the listener before forgetting the model, so the session cannot report to a board that
// is going away or failed to build. Views already made are not removed here; the null model is
// what makes the other methods treat the board as unbuilt.
void Playfield::Unbuild()
{
    if (_session)
        _session->SetListener(nullptr);
    _model = nullptr;
}

void Playfield::Register(Engine::ComponentRegistry& registry)
{
    using Engine::SceneObject;
    // The quoted names are the keys by which a template fills these parts, so renaming one here
    // means renaming it in the templates too.
    registry.Add<Playfield>("Playfield")
        .TemplateProperty("columnClueTemplate", [](Playfield& self, Engine::TemplateRef clue) { self._parts.hintColTemplate = std::move(clue); })
        .TemplateProperty("rowClueTemplate", [](Playfield& self, Engine::TemplateRef clue) { self._parts.hintRowTemplate = std::move(clue); })
        .TemplateProperty("rowTemplate", [](Playfield& self, Engine::TemplateRef row) { self._parts.rowTemplate = std::move(row); })
        .Reference("columnClues", &Playfield::_parts, &Playfield::Parts::columnClues)
        .Reference("rowClues", &Playfield::_parts, &Playfield::Parts::rowClues)
        .Reference("rows", &Playfield::_parts, &Playfield::Parts::rows)
        .Reference("scrollView", &Playfield::_parts, &Playfield::Parts::scrollView)
        .Reference("topHeader", &Playfield::_parts, &Playfield::Parts::topHeader)
        .Reference("corner", &Playfield::_parts, &Playfield::Parts::corner)
        .Reference("rowsMask", &Playfield::_parts, &Playfield::Parts::rowsMask)
        .Reference("contentLayout", &Playfield::_parts, &Playfield::Parts::contentLayout)
        .Reference("overlayMask", &Playfield::_parts, &Playfield::Parts::overlayMask)
        .Reference("fadeGroup", &Playfield::_parts, &Playfield::Parts::fadeGroup)
        .Reference("tutorialArrow1", &Playfield::_parts, &Playfield::Parts::tutorialArrow1)
        .Reference("tutorialArrow2", &Playfield::_parts, &Playfield::Parts::tutorialArrow2)
        .Reference("tutorialArrow3", &Playfield::_parts, &Playfield::Parts::tutorialArrow3)
        .Reference("tutorialArrow4Additional", &Playfield::_parts, &Playfield::Parts::tutorialArrow4Additional)
        .Value<float>("tutorialArrowGap", [](Playfield& self, float gap) { self._parts.tutorialArrowGap = gap; })
        .Value<float>("tutorialArrow3Below", [](Playfield& self, float below) { self._parts.tutorialArrow3Below = below; })
        .Value<float>("tutorialBubbleRoom", [](Playfield& self, float room) { self._parts.tutorialBubbleRoom = room; })
        .TemplateProperty("tutorialBubbleTemplate", [](Playfield& self, Engine::TemplateRef bubble) { self._parts.tutorialBubbleTemplate = std::move(bubble); })
        .TemplateProperty("tutorialHandTemplate", [](Playfield& self, Engine::TemplateRef hand) { self._parts.tutorialHandTemplate = std::move(hand); });
}

// Fades the board in from transparent over 0.7 seconds whenever it is enabled, not just the first
// time.
void Playfield::OnEnable()
{
    if (_parts.fadeGroup)
        Tweens::Fade(*_parts.fadeGroup, 1.0f, 0.7f).From(0.0f);
}

// Returns only the copies that were really made, so the result can be shorter than count and is
// empty without a parent. The caller compares sizes to notice a missing template. A negative count
// gives an empty list.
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

// Gives the new session the saved gameplay and player records, then builds through the other
// overload.
void Playfield::BuildPlayfieldWithLevel(const GlyphicaLevel& level)
{
    LevelSession::Record record;
    record.gameplay = SavesManager::gameplaySaves();
    record.player = SavesManager::gameSaves();
    BuildPlayfieldWithLevel(std::make_shared<LevelSession>(level, std::move(record)));
}

// Builds in a fixed order: rules, views, cells, clue letters, keyboard, saved progress, layout,
// selection. Later steps rely on earlier ones, so a step moved up may find nothing to act on.
void Playfield::BuildPlayfieldWithLevel(std::shared_ptr<LevelSession> session)
{
    // A null session, or one whose puzzle has already been made, is turned away in the same way as
    // a second build. The board's current state is left untouched.
    if (_model || !session || session->built()) {
        Engine::Logger::Error("[Playfield] The board is already built; a second level is ignored");
        return;
    }
    // The rules first. Their first clue update already reports (a row complete from the
    // start fills its gap with glee); views that do not exist yet take it from the model later.
    _session = std::move(session);
    _listener = std::make_unique<RulesListener>(*this);
    _session->MakePuzzle(_listener.get());
    // Borrowed from the session, so the pointer is good only while _session is held. It is set
    // after MakePuzzle because the listener uses the null to tell that the views are not ready.
    _model = &_session->model();
    const auto [n, rowsCount] = _model->GetPlayfieldSize();

    _hintCols = MakeCopies<PlayfieldHint>(_parts.hintColTemplate, _parts.columnClues, static_cast<int>(_model->hintCols().size()));
    _hintRows = MakeCopies<PlayfieldHint>(_parts.hintRowTemplate, _parts.rowClues, rowsCount);
    _rows = MakeCopies<PlayfieldRow>(_parts.rowTemplate, _parts.rows, rowsCount);
    for (PlayfieldHint* clue : _hintCols)
        clue->InitializeWithWidth(_cellMaxSize);
    for (PlayfieldHint* clue : _hintRows)
        clue->InitializeWithHeight(_cellMaxSize);
    // Later loops use one index for both views and model data, so the counts must match exactly. A
    // partial set is given up as a whole rather than shown with gaps.
    if (_hintCols.size() != _model->hintCols().size() || _hintRows.size() != static_cast<std::size_t>(rowsCount) ||
        _rows.size() != static_cast<std::size_t>(rowsCount)) {
        Engine::Logger::Error("[Playfield] The board's templates are missing; the level is not shown");
        Unbuild();
        return;
    }
    for (PlayfieldRow* row : _rows) {
        row->CreateCells(n);
        // The cell lookup below indexes each row up to n - 1, so a short row has to stop the build
        // here.
        if (row->cells().size() != static_cast<std::size_t>(n)) {
            Engine::Logger::Error("[Playfield] The row's cell template is missing; the level is not shown");
            Unbuild();
            return;
        }
    }

    const auto& models = _model->cells();
    _cells.clear();
    _cells.reserve(models.size());
    for (std::size_t k = 0; k < models.size(); ++k) {
        // Cells are numbered row by row: with n = 5, cell 13 is row 13 / 5 = 2, column 13 % 5 = 3.
        // The list _cells keeps this order, so a cell index means the same in the views and in the
        // model.
        PlayfieldCell* cell = _rows[k / n]->cells()[k % n];
        cell->Initialize(models[k]);
        cell->gameObject().SetName("Cell " + std::to_string(k));
        cell->SetOnPressed([this](PlayfieldCell& pressed) { PlayfieldCellPressed(pressed); });
        _cells.push_back(cell);
    }
    for (std::size_t r = 0; r < _rows.size(); ++r)
        _rows[r]->gameObject().SetName("Row " + std::to_string(r));

    // Collects what the layout has to fit: the grid's size, the longest column clue and the width
    // of each row clue. The last two start at zero and empty and are filled in below.
    _needs = {n, rowsCount, 0, {}};
    for (std::size_t j = 0; j < _hintCols.size(); ++j) {
        const PuzzleClue& clue = _model->hintCols()[j];
        for (const ClueLetter& entry : clue.letters())
            _hintCols[j]->AddLetter(entry.letter);
        _hintCols[j]->gameObject().SetName("Column clue " + std::to_string(j));
        // The column clues share one header height, so only the longest counts: clues of 2, 4 and
        // 3 letters leave 4 here.
        _needs.columnClueLetters = std::max(_needs.columnClueLetters, clue.lettersCount());
    }
    for (std::size_t i = 0; i < _hintRows.size(); ++i) {
        for (const ClueLetter& entry : _model->hintRows()[i].letters())
            _hintRows[i]->AddLetter(entry.letter);
        _hintRows[i]->gameObject().SetName("Row clue " + std::to_string(i));
    }
    ShowClues();
    // Shown in their shuffled order now, the row clues can be measured.
    for (const PlayfieldHint* clue : _hintRows)
        _needs.rowClueLetters.push_back(clue->LetterEms());

    if (_keyboard)
        _keyboard->Initialize(KeyboardLocalization::EN, [this](const std::string& value) { KeyPressed(value); },
                              [this] { KeyLeftPressed(); }, [this] { KeyRightPressed(); });
    // Comes after the cells and the keyboard are set up, so that what the restore reports through
    // the listener has views to change. Earlier, reports about cells would be lost.
    _session->Restore();
    for (TutorialArrowController* arrow : {_parts.tutorialArrow1, _parts.tutorialArrow2, _parts.tutorialArrow3, _parts.tutorialArrow4Additional})
        HideArrow(arrow);

    LayOut();
    ActivateFirst();
    // LayOut has already scrolled once, but ActivateFirst may have chosen a cell since then, so
    // the scroll is settled again, without a glide.
    ScrollToActiveRow(false);
}

// Works out a layout for the given area without changing the board. While the first level's lesson
// runs, the bubble's room is taken off the height: with 1000 units and a room of 200 the board is
// fitted into 800.
BoardLayout::Result Playfield::FitFor(float width, float height) const
{
    // The first level's bubble speaks from above the column clues.
    const float room = _tutorialEnabled && CurrentTutorialState() <= TutorialState::Level1Step9FinishLastWord ? _parts.tutorialBubbleRoom : 0.0f;
    const float bottomPadding = _parts.contentLayout ? _parts.contentLayout->padding().bottom : 0.0f;
    return BoardLayout::Fit(width, height - room, _needs,
                            BoardProportions(BoardTheme::Instance(), _cellMaxSize, kCellSpacing, kRowSpacing, bottomPadding));
}

// Fits the board to the scroll view and places its pieces. The order matters: sizes come first,
// then the alignment that sets the paddings, then the forced rebuild, and only then the scroll,
// which reads the content's rebuilt height. The tutorial pieces come last because they aim at
// things moved before them.
void Playfield::LayOut()
{
    if (!_model || !_parts.scrollView || !_parts.contentLayout)
        return;
    const Engine::Rect area = _parts.scrollView->viewport().rect();
    // Kept for AlignPuzzle. The condition must stay the same as in FitFor, or the board would be
    // fitted for one height and aligned for another.
    _tutorialRoom = _tutorialEnabled && CurrentTutorialState() <= TutorialState::Level1Step9FinishLastWord ? _parts.tutorialBubbleRoom : 0.0f;
    _layout = FitFor(area.width, area.height);
    const float c = _layout.cell;
    // Rows and clues are placed by hand, row i at i * (c + 1) from the top.
    const float rowStep = c + kRowSpacing;
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        _rows[i]->SetSize(c);
        // y grows upwards, so lower rows are more negative, and c / 2 goes from a row's top edge
        // to its middle. With c = 100 and a spacing of 1, row 2 lands at -101 * 2 - 50 = -252.
        _rows[i]->rectTransform().SetAnchoredPosition({_layout.gridWidth / 2.0f, -rowStep * static_cast<float>(i) - c / 2.0f});
    }
    for (std::size_t i = 0; i < _hintRows.size(); ++i) {
        Engine::RectTransform& clue = _hintRows[i]->rectTransform();
        // The row clues use the same vertical step as the rows, which keeps each clue level with
        // its row.
        clue.SetSizeDelta({_layout.rowClueWidth, c});
        clue.SetAnchoredPosition({_layout.rowClueWidth / 2.0f, -rowStep * static_cast<float>(i) - c / 2.0f});
        _hintRows[i]->SetLetterLayout(_layout.clueFont, _layout.rowClueLines);
    }
    for (std::size_t j = 0; j < _hintCols.size(); ++j) {
        _hintCols[j]->InitializeWithWidth(c);
        // With c = 100 and a spacing of 4, column 3 is centred at 104 * 3 + 50 = 362, the same
        // formula PlaceArrow uses to find a column.
        _hintCols[j]->rectTransform().SetAnchoredPosition({(c + kCellSpacing) * static_cast<float>(j) + c / 2.0f, 0.0f});
        _hintCols[j]->SetLetterLayout(_layout.clueFont, 1);
    }
    // The containers take the grid's size, so the content can be measured at once.
    if (!_hintCols.empty())
        if (Engine::RectTransform* clues = _hintCols.front()->rectTransform().parent())
            clues->SetSizeDelta({_layout.gridWidth, clues->sizeDelta().y});
    // A successful build makes as many row clues as rows, so one test covers both uses of front()
    // in this block.
    if (!_rows.empty()) {
        if (Engine::RectTransform* rows = _rows.front()->container())
            rows->SetSizeDelta({_layout.gridWidth, _layout.gridHeight});
        if (Engine::RectTransform* clues = _hintRows.front()->rectTransform().parent())
            clues->SetSizeDelta({_layout.rowClueWidth, _layout.gridHeight});
    }
    if (Engine::RectTransform* corner = _parts.corner)
        corner->SetSizeDelta({_layout.rowClueWidth, corner->sizeDelta().y});
    AlignPuzzle(_layout);
    // Rebuilt at once rather than on a later layout pass, because ScrollToActiveRow below compares
    // the content's height with the viewport's.
    if (Engine::RectTransform* content = _parts.scrollView->content())
        Engine::LayoutRebuilder::ForceRebuild(*content);
    if (_parts.topHeader)
        Engine::LayoutRebuilder::ForceRebuild(*_parts.topHeader);
    ScrollToActiveRow(false);

    // The lesson's pieces follow what they point at.
    for (TutorialArrowController* arrow : {_parts.tutorialArrow1, _parts.tutorialArrow2, _parts.tutorialArrow3, _parts.tutorialArrow4Additional})
        if (arrow && arrow->gameObject().activeSelf())
            PlaceArrow(arrow, AimOf(arrow));
    PlaceTutorialBubble();
    if (_tutorialHand)
        _tutorialHand->Place(TutorialHandTarget(), kTutorialHandOffset);
}

// Needs a model, and clue views that match its clues one to one. The lesson's filter runs after
// the clues are applied, so it has the last word on which letters show.
void Playfield::ShowClues()
{
    for (std::size_t j = 0; j < _hintCols.size(); ++j)
        _hintCols[j]->Apply(_model->hintCols()[j]);
    for (std::size_t i = 0; i < _hintRows.size(); ++i)
        _hintRows[i]->Apply(_model->hintRows()[i]);
    UpdateTutorialLettersVisibility(false);
}

// --- input

void Playfield::KeyPressed(const std::string& value)
{
    if (!_model)
        return;
    // Key presses count as activity whether the letter turns out right or wrong, so the hand's
    // timer restarts before the answer is known.
    CheckIfNeedToHideTutorialHandOnLastWord();
    // Only a right letter brings the active row back into view; after a wrong one the scroll
    // position stays as the player left it.
    if (_session->KeyPressed(value) == PuzzleModel::TypeResult::Right)
        ScrollToActiveRow(true);
}

void Playfield::KeyLeftPressed()
{
    if (!_model)
        return;
    _model->KeyLeftPressed();
    CheckIfNeedToHideTutorialHandOnLastWord();
}

void Playfield::KeyRightPressed()
{
    if (!_model)
        return;
    _model->KeyRightPressed();
    CheckIfNeedToHideTutorialHandOnLastWord();
}

void Playfield::PlayfieldCellPressed(const PlayfieldCell& cell)
{
    if (!_model)
        return;
    // Taps are held back only while locked cells remain. If there are none, the step has nothing
    // to point out and taps work as usual.
    if (_tutorialEnabled && CurrentTutorialState() == TutorialState::Lockers1 && !_model->lockedCells().empty()) {
        // Only the lesson's copy of the pointed cell answers.
        if (cell.isTutorialLockersButton)
            CompleteTutorialStep();
        return;
    }
    // The reverse of the numbering used in the build: row 2, column 3 with five letters in a row
    // gives 2 * 5 + 3 = 13.
    ActivateCell(cell.i() * _model->lettersInRow() + cell.j());
    ScrollToActiveRow(true);
    CheckIfNeedToHideTutorialHandOnLastWord();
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
    if (_model)
        _session->SolveRemainingCells();
}

// Used by the lesson steps that want an answer from the keyboard, so that a tap cannot move the
// selection. EnableAllNonSolvedCells undoes it; cells without a button are passed over in both.
void Playfield::DisableAllCells()
{
    for (PlayfieldCell* cell : _cells)
        if (ButtonExt* button = cell->button())
            button->SetState(ButtonExtState::Disabled);
}

// Solved cells are left in the state they have, so cells solved during a lesson do not become
// tappable again.
void Playfield::EnableAllNonSolvedCells()
{
    for (PlayfieldCell* cell : _cells)
        if (ButtonExt* button = cell->button(); button && !cell->solved())
            button->SetState(ButtonExtState::Normal);
}

// --- presentation

float Playfield::AnimateLevelAndComplete()
{
    // A wave along the letters; with less motion they all go at once.
    const float step = ReducedMotion::On() ? 0.0f : 0.05f;
    float end = 0.0f;
    int m = 0;
    for (PlayfieldCell* cell : _cells) {
        if (!cell->isLetter())
            continue;
        // Only letter cells advance m, so punctuation or gaps cause no pause in the wave. The
        // third letter gets a delay of 0.2 + 0.05 * 2 = 0.3 seconds; with reduced motion each
        // letter gets 0.2.
        end = std::max(end, cell->AnimateWithDelay(0.2f + step * static_cast<float>(m)));
        ++m;
    }
    // Subscribers receive the largest value the cells returned, not the last one, so a slower cell
    // in the middle of the wave still counts.
    OnLevelSolved.Raise(end);
    return end;
}

// Finds how far below the viewport's top the grid begins, and gives that one offset to the header,
// the row mask and the content padding. They have to change together, or the column clues would
// part from the grid.
void Playfield::AlignPuzzle(const BoardLayout::Result& layout)
{
    if (!_model || !_parts.scrollView || !_parts.contentLayout)
        return;
    Engine::RectOffset padding = _parts.contentLayout->padding();
    const float viewportHeight = _parts.scrollView->viewport().rect().height;
    const float room = _tutorialRoom;
    const float headerHeight = layout.headerHeight;
    const float puzzleHeight = layout.gridHeight + headerHeight;
    // The puzzle's middle on the middle of what the bubble's room and the bottom padding leave.
    const float scrollCenter = room + (viewportHeight - room - padding.bottom) / 2.0f;
    // With a viewport of 1000, no room, a bottom padding of 100, a header of 100 and a grid of
    // 500, the centre is 450 and the offset 450 - 300 + 100 = 250. With a grid of 900 the same sum
    // gives 50, so the maximum holds it at 100, leaving the header its full height and letting the
    // grid run on below.
    const float offset = std::max(room + headerHeight, std::trunc(scrollCenter - puzzleHeight / 2.0f + headerHeight));

    if (Engine::RectTransform* header = _parts.topHeader) {
        header->SetSizeDelta({header->sizeDelta().x, headerHeight});
        header->SetAnchoredPosition({header->anchoredPosition().x, -offset});
    }
    if (Engine::RectMask* rows = _parts.rowsMask) {
        Engine::RectOffset clip = rows->padding();
        // Clips the rows where the grid starts, so rows scrolled upwards vanish at that edge
        // instead of running under the column clues.
        clip.top = offset;
        rows->SetPadding(clip);
    }
    padding.top = offset;
    _parts.contentLayout->SetPadding(padding);
    if (_parts.overlayMask) {
        Engine::RectOffset overlay = _parts.overlayMask->padding();
        // The overlay's edge sits 2 units above that of the rows: an offset of 250 gives 248.
        overlay.top = offset - 2.0f;
        _parts.overlayMask->SetPadding(overlay);
    }
}

// Moves the content so the active row sits in the middle of the area between the paddings, as far
// as the content's ends allow. Without an active cell the position is left alone.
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
    // Content that fits needs no scroll. This also keeps contentHeight - viewportHeight positive,
    // which the limit below depends on.
    if (viewportHeight >= contentHeight)
        return;
    const Engine::RectTransform& row = _rows[static_cast<std::size_t>(active / _model->lettersInRow())]->rectTransform();
    const Engine::RectTransform* container = row.parent();
    const float rowOffset = row.anchoredPosition().y + (container ? container->anchoredPosition().y : 0.0f);
    const Engine::RectOffset padding = _parts.contentLayout->padding();
    const float viewportCenter = (viewportHeight - padding.top - padding.bottom) / 2.0f + padding.top;
    const float s = viewportCenter + rowOffset;
    // Take a viewport of 800, paddings of 200 and 100, and content of 1400, so the centre is 450.
    // A row at -750 gives s = -300 and a scroll of 300. A row at -400 gives s = 50 and stays at 0,
    // the top. A row at -1200 would need 750 and stops at 600, the end.
    const float target = s > 0.0f ? 0.0f : std::min(contentHeight - viewportHeight, -s);
    // A newer scroll replaces one still gliding, so the two never fight.
    Tweens::Kill(content);
    if (animated)
        Tweens::AnchorPosY(*content, target, 0.3f);
    else
        content->SetAnchoredPosition({content->anchoredPosition().x, target});
}


// --- tutorial

namespace {
void LogTutorialStart(TutorialState state)
{
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->LogTutorialStartStep(state);
}
} // namespace

// Without game saves the tutorial counts as completed, so the checks for a lesson step fail and
// play goes on normally.
TutorialState Playfield::CurrentTutorialState()
{
    const GameSaves* game = SavesManager::gameSaves();
    return game ? game->tutorialState : TutorialState::Completed;
}

// Ends the current step and starts the next. The completion is logged before the increment,
// because afterwards the saves already hold the new step.
void Playfield::CompleteTutorialStep()
{
    GameSaves* game = SavesManager::gameSaves();
    if (!game)
        return;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->LogTutorialCompleteStep(game->tutorialState);
    game->IncrementTutorialStep();
    ProcessTutorial();
}

// Advances the lesson when a solved cell is what its step waits for: the steps before
// Level1Step7FirstWordOnly, and Lockers2. In other states a solved cell changes nothing here. The
// comparisons rely on the order of the TutorialState values.
void Playfield::ProcessSolvedCellTutorial()
{
    GameSaves* game = SavesManager::gameSaves();
    if (!game)
        return;
    const TutorialState state = game->tutorialState;
    if (state < TutorialState::Level1Step7FirstWordOnly) {
        if (AnalyticsManager* analytics = AnalyticsManager::Instance())
            analytics->LogTutorialCompleteStep(state);
        // ProcessTutorial locks keys only when more than one is shown, so locks left by this step
        // must be cleared before the next one is set up.
        if (state <= TutorialState::Level1Step5Letter4Keyb && _keyboard) {
            _keyboard->UnlockAllKeys();
            _keyboard->UpdateKeys();
        }
        game->IncrementTutorialStep();
        ProcessTutorial();
    } else if (state == TutorialState::Lockers2) {
        if (AnalyticsManager* analytics = AnalyticsManager::Instance())
            analytics->LogTutorialCompleteStep(state);
        if (_keyboard) {
            _keyboard->UnlockAllKeys();
            _keyboard->UpdateKeys();
        }
        // Lockers2 disabled the cells when it began; they are given back here before the next step
        // starts.
        EnableAllNonSolvedCells();
        game->IncrementTutorialStep();
        ProcessTutorial();
    }
}

// Bubbles and hands go on the tutorial layer when there is one, otherwise on the board's own
// object.
Engine::SceneObject* Playfield::TutorialLayer() { return _tutorialLayer ? _tutorialLayer : &gameObject(); }

// Finds the remembered aim of an arrow by its place in the list. Callers pass one of the four,
// non-null; an arrow outside the list would share the first one's slot.
Playfield::ArrowAim& Playfield::AimOf(const TutorialArrowController* arrow)
{
    const TutorialArrowController* arrows[] = {_parts.tutorialArrow1, _parts.tutorialArrow2, _parts.tutorialArrow3,
                                               _parts.tutorialArrow4Additional};
    for (std::size_t k = 0; k < 4; ++k)
        if (arrows[k] == arrow)
            return _arrowAims[k];
    return _arrowAims[0];
}

// Remembers the aim as well as placing the arrow, so LayOut can put it back on its target after
// the cells change size.
void Playfield::ShowArrow(TutorialArrowController* arrow, ArrowAim aim)
{
    if (!arrow || _rows.empty())
        return;
    AimOf(arrow) = aim;
    arrow->gameObject().SetActive(true);
    PlaceArrow(arrow, aim);
    arrow->AnimateFadeAppear();
}

// The tip's place, worked out in the rows' space from their top left corner, so it
// follows the grid wherever it sits and whatever its cells' size.
void Playfield::PlaceArrow(TutorialArrowController* arrow, ArrowAim aim)
{
    const Engine::RectTransform* rows = _rows.empty() ? nullptr : _rows.front()->container();
    Engine::RectTransform& transform = arrow->rectTransform();
    if (!rows || !transform.parent())
        return;
    const float c = _layout.cell;
    const float gap = _parts.tutorialArrowGap;
    const float column = (c + kCellSpacing) * static_cast<float>(aim.column) + c / 2.0f;
    const float rowClueLeft = _layout.gridWidth + kCellSpacing;
    Engine::Vector2 tip;
    float width = 0.0f;
    switch (aim.target) {
    case ArrowTarget::ColumnClue:
        // Positions are measured from the rows' top left corner with y upwards, so this tip lies
        // above the grid by the header's height plus the gap, while the negative ones below lie
        // inside or under the first row.
        tip = {column, _layout.headerHeight + gap};
        break;
    case ArrowTarget::RowClue:
        tip = {rowClueLeft + _layout.rowClueWidth + gap, -c / 2.0f};
        break;
    case ArrowTarget::UnderRow:
        tip = {column, -c - _parts.tutorialArrow3Below};
        // The only target with a shaft length: it runs from the column to the middle of the row
        // clue, less the part before the shaft starts. With a clue from 520, 200 wide, a column at
        // 258 and a start of 30, that is 520 + 100 - 258 - 30 = 332. It is never negative.
        width = std::max(rowClueLeft + _layout.rowClueWidth / 2.0f - column - arrow->shaftStart(), 0.0f);
        break;
    case ArrowTarget::UpAtCell:
        tip = {column, -c - gap};
        break;
    case ArrowTarget::None:
        return;
    }
    const Engine::Rect area = rows->rect();
    // The tip goes through world space because the arrow's parent need not be the rows' container.
    // Setting the position first lets the anchored position be read back in the arrow's own parent
    // space on the next line.
    transform.SetPosition(rows->TransformPoint(Engine::Vector2{area.x, area.y + area.height} + tip));
    arrow->SetPositionAndWidth(transform.anchoredPosition(), width);
}

void Playfield::HideArrow(TutorialArrowController* arrow)
{
    if (!arrow)
        return;
    // Clearing the aim with the arrow means a hidden arrow keeps no target from an earlier step.
    AimOf(arrow) = {};
    arrow->gameObject().SetActive(false);
}

std::vector<const TutorialArrowController*> Playfield::tutorialArrows() const
{
    return {_parts.tutorialArrow1, _parts.tutorialArrow2, _parts.tutorialArrow3, _parts.tutorialArrow4Additional};
}

const std::vector<int>& Playfield::lockedCells() const
{
    // The method returns a reference, so the unbuilt case needs an empty list that outlives the
    // call.
    static const std::vector<int> none;
    return _model ? _model->lockedCells() : none;
}

std::vector<const Engine::Label*> Playfield::hiddenLetters() const
{
    std::vector<const Engine::Label*> labels;
    for (const auto* clues : {&_hintCols, &_hintRows})
        for (const PlayfieldHint* clue : *clues)
            for (const Engine::Label* label : clue->GetHiddenLetters())
                labels.push_back(label);
    return labels;
}

// Replaces the bubble instead of changing its text: the old one is told to hide and a new one is
// made. It is placed before it is shown, so it appears where it belongs.
void Playfield::ActivateTutorialBubble(const std::string& text)
{
    if (_tutorialBubble)
        _tutorialBubble->Hide();
    _tutorialBubble = _parts.tutorialBubbleTemplate.Instantiate<TutorialBubble>(TutorialLayer());
    if (!_tutorialBubble)
        return;
    PlaceTutorialBubble();
    _tutorialBubble->Show(text);
}

// The bubble fills the room kept above the column clues, its tail on them.
void Playfield::PlaceTutorialBubble()
{
    if (!_tutorialBubble || !_parts.topHeader)
        return;
    const Engine::Rect header = _parts.topHeader->rect();
    Engine::RectTransform& bubble = _tutorialBubble->rectTransform();
    const Engine::Vector2 top = _parts.topHeader->TransformPoint({header.center().x, header.y + header.height});
    bubble.SetPosition(top);
    // In a room of 300, a bubble 220 high is lifted by 80, which puts the spare space beneath it.
    // A bubble taller than the room is not lifted.
    const float gap = std::max(_parts.tutorialBubbleRoom - bubble.rect().height, 0.0f);
    bubble.SetAnchoredPosition(bubble.anchoredPosition() + Engine::Vector2{0.0f, gap});
}

// Hides the present hand first, so the board follows one hand at a time.
void Playfield::ActivateTutorialHand(Engine::Vector2 position, Engine::Vector2 offset)
{
    HideTutorialHand();
    _tutorialHand = _parts.tutorialHandTemplate.Instantiate<TutorialHand>(TutorialLayer());
    if (_tutorialHand)
        _tutorialHand->Show(position, offset);
}

void Playfield::HideTutorialHand()
{
    if (_tutorialHand)
        _tutorialHand->Hide();
    // Dropping the pointer stops LayOut from moving a hand that is on its way out. The next step
    // makes a new one.
    _tutorialHand = nullptr;
}

// Looks the target up afresh from the remembered key or cell, so LayOut can call it after things
// have moved. The key is tested first, which is why pointing at a cell must clear it.
Engine::Vector2 Playfield::TutorialHandTarget() const
{
    if (!_handKey.empty())
        return _keyboard ? _keyboard->GetKeyPosition(_handKey) : Engine::Vector2{};
    if (_handCell >= 0 && _handCell < static_cast<int>(_cells.size()))
        return _cells[static_cast<std::size_t>(_handCell)]->rectTransform().position();
    return {};
}

void Playfield::ShowTutorialHandAtKey(const std::string& key)
{
    if (!_keyboard || key.empty())
        return;
    _handKey = key;
    _handCell = -1;
    ActivateTutorialHand(TutorialHandTarget(), kTutorialHandOffset);
}

void Playfield::ShowTutorialHandAtCell(int cellIndex)
{
    if (cellIndex < 0 || cellIndex >= static_cast<int>(_cells.size()))
        return;
    // Without this the old key would still win in TutorialHandTarget, and the hand would point at
    // the keyboard.
    _handKey.clear();
    _handCell = cellIndex;
    ActivateTutorialHand(TutorialHandTarget(), kTutorialHandOffset);
}

// Animates the letter in both clues that cross at the cell, its column's and its row's. Callers
// may pass activeCell() directly, as a negative index is rejected.
void Playfield::AnimateTutorialLetter(int cellIndex, const std::string& letter)
{
    if (!_model || cellIndex < 0 || cellIndex >= static_cast<int>(_cells.size()))
        return;
    const PuzzleCell& cell = _model->cells()[static_cast<std::size_t>(cellIndex)];
    if (static_cast<std::size_t>(cell.j()) < _hintCols.size())
        _hintCols[static_cast<std::size_t>(cell.j())]->AnimateLetter(letter);
    if (static_cast<std::size_t>(cell.i()) < _hintRows.size())
        _hintRows[static_cast<std::size_t>(cell.i())]->AnimateLetter(letter);
}

// Sets up the step that the saves now hold: first it clears what earlier steps left on screen,
// then the switch starts the step, and last the visible letters and rows are brought up to date.
// It does not advance the step itself; that is done by the step's timer, a solved cell, a tap or
// the solved level.
void Playfield::ProcessTutorial()
{
    if (!_model || !_tutorialEnabled)
        return;
    const TutorialState s = CurrentTutorialState();
    using TS = TutorialState;
    // The bubble opened at Level1Step2Letter1Keyb stays up through Level1Step4Letter3Keyb, as the
    // two steps after it open none of their own. Outside that span it is taken down.
    if (_tutorialBubble && (s <= TS::Level1Step1Letter1 || s > TS::Level1Step4Letter3Keyb)) {
        _tutorialBubble->Hide();
        _tutorialBubble = nullptr;
    }
    HideTutorialHand();
    if (_parts.scrollView)
        _parts.scrollView->SetDirections(false, s > TS::Level1Step9FinishLastWord);
    if (s != TS::Level1Step8SecondWordSelection)
        for (const auto* clues : {&_hintCols, &_hintRows})
            for (PlayfieldHint* clue : *clues)
                clue->StopAnimations();
    // The fourth arrow is not in this list because UpdateTutorialArrowsAndCell already hides it on
    // the typing steps that do not use it.
    if (s >= TS::Level1Step7FirstWordOnly)
        for (TutorialArrowController* arrow : {_parts.tutorialArrow1, _parts.tutorialArrow2, _parts.tutorialArrow3})
            HideArrow(arrow);
    // Returns only after the clean-up above, so finishing the tutorial still removes its last
    // bubble, hand and arrows.
    if (s == TS::Completed)
        return;

    switch (s) {
    case TS::Level1Step1Letter1:
        LogTutorialStart(s);
        // This step waits for no input. The arrows appear after 0.6 seconds, already aimed at the
        // next step's column, and the step completes itself 0.5 seconds later, 1.1 in total.
        Tweens::DelayedCall(0.6f, [this] {
            ShowArrow(_parts.tutorialArrow1, {ArrowTarget::ColumnClue, LessonColumn(TS::Level1Step2Letter1Keyb)});
            ShowArrow(_parts.tutorialArrow2, {ArrowTarget::RowClue, 0});
            if (_keyboard)
                _keyboard->DisableAllKeysExcept(TutorialData::Instance().ShownKeys(*_model, TS::Level1Step2Letter1Keyb));
            Tweens::DelayedCall(0.5f, [this] { CompleteTutorialStep(); }).SetTarget(this);
        }).SetTarget(this);
        break;
    case TS::Level1Step2Letter1Keyb: {
        LogTutorialStart(s);
        const TutorialData& lesson = TutorialData::Instance();
        DisableAllCells();
        ActivateCell(lesson.TypedCell(*_model, s));
        if (_keyboard)
            _keyboard->DisableAllKeysExcept(lesson.ShownKeys(*_model, s));
        ActivateTutorialBubble(kTutorialText1);
        // The key is worked out now and copied into both calls, while activeCell() is read only
        // when the inner one runs, a second later.
        Tweens::DelayedCall(0.5f, [this, key = lesson.Key(*_model, s)] {
            OnNeedToProcessTutorial.Raise();
            Tweens::DelayedCall(0.5f, [this, key] {
                ShowTutorialHandAtKey(key);
                AnimateTutorialLetter(activeCell(), key);
            }).SetTarget(this);
        }).SetTarget(this);
        break;
    }
    case TS::Level1Step3Letter2Keyb:
    case TS::Level1Step4Letter3Keyb:
    case TS::Level1Step5Letter4Keyb:
    case TS::Level1Step6Letter5Keyb: {
        LogTutorialStart(s);
        const TutorialData& lesson = TutorialData::Instance();
        DisableAllCells();
        ActivateCell(lesson.TypedCell(*_model, s));
        UpdateTutorialArrowsAndCell();
        // The keys of the word still to type show; only this step's can be pressed.
        const std::string key = lesson.Key(*_model, s);
        const std::string shown = lesson.ShownKeys(*_model, s);
        if (_keyboard) {
            _keyboard->DisableAllKeysExcept(shown);
            // If the shown keys are "TE" and the step's key is "T", then E stays visible but
            // locked. When the two are equal a single key is left and there is nothing to lock.
            if (shown != key)
                _keyboard->LockAllKeysExcept(key);
        }
        // The two steps before this one keep the bubble already on screen, so only these two open
        // a new one.
        if (s == TS::Level1Step5Letter4Keyb)
            ActivateTutorialBubble(kTutorialText2);
        else if (s == TS::Level1Step6Letter5Keyb)
            ActivateTutorialBubble(kTutorialText1);
        ShowTutorialHandAtKey(key);
        AnimateTutorialLetter(activeCell(), key);
        break;
    }
    case TS::Level1Step7FirstWordOnly:
        LogTutorialStart(s);
        // The selection is dropped before the event goes out, so subscribers see the board with no
        // cell selected.
        _model->UnselectActiveCell();
        OnNeedToProcessTutorial.Raise();
        break;
    case TS::Level1Step8SecondWordSelection:
        _model->ClearActiveCell();
        // The new row is revealed inside this call rather than at the end of the method, so it
        // appears together with the bubble. The step ends when the listener hears that a cell was
        // activated.
        Tweens::DelayedCall(0.5f, [this] {
            LogTutorialStart(TS::Level1Step8SecondWordSelection);
            UpdateTutorialLettersVisibility(true);
            ActivateTutorialBubble(kTutorialText3);
            EnableAllNonSolvedCells();
            // Runs after the row has been switched on above, so the hand does not point at a cell
            // that is still hidden.
            Tweens::DelayedCall(0.1f, [this] { ShowTutorialHandAtCell(TutorialData::Instance().TappedCell(*_model)); }).SetTarget(this);
        }).SetTarget(this);
        break;
    case TS::Level1Step9FinishLastWord:
        LogTutorialStart(s);
        // The bubble comes after half a second and the event half a second after that. The step
        // itself lasts until the level is solved.
        Tweens::DelayedCall(0.5f, [this] {
            ActivateTutorialBubble(kTutorialText4);
            Tweens::DelayedCall(0.5f, [] { OnNeedToProcessTutorial.Raise(); }).SetTarget(this);
        }).SetTarget(this);
        break;
    case TS::Lockers1:
        ActivateCell(-1);
        // The step ends in PlayfieldCellPressed, which lets only a cell marked as the lesson's
        // button complete it while locked cells remain.
        ShowTutorialHandAtCell(tutorialLockersPointedCell);
        break;
    case TS::Lockers2:
        LogTutorialStart(s);
        OnNeedToProcessTutorial.Raise();
        DisableAllCells();
        ActivateCell(tutorialLockersPointedCell);
        // Without a valid pointed cell there is no answer to show, so neither the hand nor the key
        // locks are set. Otherwise only the answer's key can be pressed, and solving the cell ends
        // the step.
        if (tutorialLockersPointedCell >= 0 && tutorialLockersPointedCell < static_cast<int>(_cells.size())) {
            const std::string& answer = _model->cells()[static_cast<std::size_t>(tutorialLockersPointedCell)].letter();
            ShowTutorialHandAtKey(answer);
            if (_keyboard)
                _keyboard->LockAllKeysExcept(answer);
        }
        break;
    case TS::HiddenLetters:
        OnNeedToProcessTutorial.Raise();
        break;
    default:
        break;
    }
    // Level1Step8SecondWordSelection updates the letters in its delayed call; doing it here as
    // well would show the second row before its animation.
    if (s != TS::Level1Step8SecondWordSelection)
        UpdateTutorialLettersVisibility(false);
}

// Gives the column of the cell a step types into, or column 0 when there is no model or the step
// has no such cell, so an arrow always gets a usable column.
int Playfield::LessonColumn(TutorialState step) const
{
    const int cell = _model ? TutorialData::Instance().TypedCell(*_model, step) : -1;
    return cell < 0 ? 0 : _model->cells()[static_cast<std::size_t>(cell)].j();
}

void Playfield::UpdateTutorialArrowsAndCell()
{
    const TutorialState state = CurrentTutorialState();
    const int s = static_cast<int>(state);
    // These are raw enum values, so the limits and the s - 2 below depend on the numbering of
    // TutorialState. States 2 to 5 become arrow variants 0 to 3.
    if (!_model || s < 2 || s > 5)
        return;
    HideArrow(_parts.tutorialArrow2);
    ShowArrow(_parts.tutorialArrow1, {ArrowTarget::ColumnClue, LessonColumn(state)});
    if (_parts.tutorialArrow3) {
        _parts.tutorialArrow3->SwitchToOverrideControllerState(s - 2);
        ShowArrow(_parts.tutorialArrow3, {ArrowTarget::UnderRow, LessonColumn(state)});
    }
    // The second of two same letters in a row: up at the one just typed.
    if (state == TutorialState::Level1Step5Letter4Keyb)
        ShowArrow(_parts.tutorialArrow4Additional, {ArrowTarget::UpAtCell, LessonColumn(static_cast<TutorialState>(s - 1))});
    else
        HideArrow(_parts.tutorialArrow4Additional);
    ActivateCell(TutorialData::Instance().TypedCell(*_model, state));
}

// Limits the clues to the letters the current step allows and shows only the rows it has reached.
// Once the state is past Level1Step8SecondWordSelection it changes nothing. With
// needToAppearSecondRow the last row shown, and its clue, also animate in.
void Playfield::UpdateTutorialLettersVisibility(bool needToAppearSecondRow)
{
    const TutorialState state = CurrentTutorialState();
    if (!_model || !_tutorialEnabled || state > TutorialState::Level1Step8SecondWordSelection)
        return;
    const TutorialData& lesson = TutorialData::Instance();
    const std::string allowed = lesson.ClueLetters(*_model, state);
    for (PlayfieldHint* clue : _hintCols)
        clue->UpdateTutorLettersVisibility(allowed, state < TutorialState::Level1Step7FirstWordOnly);
    for (PlayfieldHint* clue : _hintRows)
        clue->UpdateTutorLettersVisibility(allowed, false);
    const auto shownRows = static_cast<std::size_t>(lesson.ShownRows(*_model, state));
    for (std::size_t r = 0; r < _rows.size(); ++r) {
        // Rows show from the top down: with shownRows = 2, rows 0 and 1 are active, the others are
        // off, and the row clues follow.
        _rows[r]->gameObject().SetActive(r < shownRows);
        if (r < _hintRows.size())
            _hintRows[r]->gameObject().SetActive(r < shownRows);
    }
    // The tapped cell's row, the last one shown.
    const std::size_t appearing = shownRows - 1;
    // With no rows shown, the unsigned subtraction above wraps to a huge number, and the size
    // checks then reject it. The test against 0 keeps the first row from animating in.
    if (needToAppearSecondRow && appearing > 0 && appearing < _rows.size() && appearing < _hintRows.size()) {
        _hintRows[appearing]->AnimateAppear();
        _rows[appearing]->AnimateAppear();
    }
}

// Called on player input during the last lesson step: it takes the hand away and restarts the wait
// for the next one. The first wait has its own length, and later ones share another.
void Playfield::CheckIfNeedToHideTutorialHandOnLastWord()
{
    if (!_tutorialEnabled || CurrentTutorialState() != TutorialState::Level1Step9FinishLastWord)
        return;
    HideTutorialHand();
    _timeToTutorialTip = _isFirstTimeTutorialTip ? kTimeToFirstTutorialTip : kTimeToWaitBeforeTutorialTip;
    _isFirstTimeTutorialTip = false;
    // The timer counts from now, whatever the board slept through before.
    _timeAtLastUpdate = Engine::Time::time();
    // Update puts the board to sleep when nothing is due, so a new wait would not be counted
    // without this.
    WakeUp();
}

// The hand's timer counts the game time between the frames the board runs, so it
// sleeps until the hand is due.
void Playfield::Update()
{
    const float now = Engine::Time::time();
    const float elapsed = now - _timeAtLastUpdate;
    // Stored before the early returns, so each run measures only the time since the previous one.
    _timeAtLastUpdate = now;
    // With no wait pending the board sleeps until WakeUp is called. A hand already shown also ends
    // up here, because its timer has run down.
    if (!_model || !_tutorialEnabled || CurrentTutorialState() != TutorialState::Level1Step9FinishLastWord || _timeToTutorialTip <= 0.0f) {
        Sleep();
        return;
    }
    // With 5 seconds to go and 2 elapsed, 3 remain and the board sleeps for those. Waking early
    // does no harm, since the rest is counted again.
    _timeToTutorialTip -= elapsed;
    if (_timeToTutorialTip > 0.0f) {
        SleepFor(_timeToTutorialTip);
        return;
    }
    const int active = _model->activeCell();
    // There is no letter to suggest without an unsolved active cell, so the wait starts over
    // instead of ending.
    if (active < 0 || _model->cells()[static_cast<std::size_t>(active)].solved()) {
        _timeToTutorialTip = kTimeToWaitBeforeTutorialTip;
        SleepFor(_timeToTutorialTip);
        return;
    }
    ShowTutorialHandAtKey(_model->cells()[static_cast<std::size_t>(active)].letter());
    // The timer is now at or below zero and is not set again here, so the hand is offered once and
    // the next input starts a new wait.
    Sleep();
}
