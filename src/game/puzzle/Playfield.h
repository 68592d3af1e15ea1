#pragma once

#include "engine/ComponentOf.h"
#include "engine/Event.h"
#include "engine/templates/TemplateRef.h"
#include "game/puzzle/BoardLayout.h"
#include "game/puzzle/PlayfieldRow.h"
#include "game/level/LevelSession.h"
#include "game/puzzle/model/PuzzleModel.h"
#include "game/puzzle/model/TutorialState.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class ComponentRegistry;
class FadeGroup;
class Label;
class LayoutGroup;
class RectMask;
class RectTransform;
class ScrollView;
} // namespace Engine

class GlyphicaLevel;
class Keyboard;
class PlayfieldCell;
class PlayfieldHint;
class TutorialArrowController;
class TutorialBubble;
class TutorialHand;

// The board of the game screen: the views of one level (rows of cells, a clue
// above every column and beside every row) over the puzzle rules. It takes key
// presses and taps, shows what the rules decide, records solved cells in the
// gameplay save, scrolls to the active row and tells the rest of the game what
// happened through its class-wide events. Its parts and the templates of its
// rows and clues come from Templates/Playfield.json. It fits the grid to its own
// rectangle (BoardLayout), again whenever LayOut is called after that rectangle changed.
class Playfield : public Engine::ComponentOf<Playfield> {
public:
    static void Register(Engine::ComponentRegistry& registry);

    static constexpr float _cellMaxSize = 140.0f;
    static constexpr float kCellSpacing = PlayfieldRow::kCellSpacing;
    static constexpr float kRowSpacing = 1.0f; // between rows
    static constexpr float kTimeToWaitBeforeTutorialTip = 0.1f;
    static constexpr float kTimeToFirstTutorialTip = 1.4f;
    static constexpr Engine::Vector2 kTutorialHandOffset{40.0f, -30.0f};

    // The first level's bubble texts.
    static constexpr const char* kTutorialText1 = "Type the letter that is common\nto both the column and the\nrow in the empty cell";
    static constexpr const char* kTutorialText2 = "There can be several identical\ncharacters in one row or\ncolumn";
    static constexpr const char* kTutorialText3 = "Select the cell";
    static constexpr const char* kTutorialText4 = "Complete the phrase\nyou have in mind";

    // Raised with the length of the completion animation, in seconds.
    static inline Engine::Event<float> OnLevelSolved{Engine::kClassWide};
    static inline Engine::Event<> OnNeedToAnimateMistake{Engine::kClassWide};
    static inline Engine::Event<> OnNeedToAnimateSmile{Engine::kClassWide};
    static inline Engine::Event<> OnNeedToAnimateGlee{Engine::kClassWide};
    static inline Engine::Event<> OnNeedToProcessTutorial{Engine::kClassWide};

    // The parts its template names.
    struct Parts {
        Engine::TemplateRef hintColTemplate;
        Engine::TemplateRef hintRowTemplate;
        Engine::TemplateRef rowTemplate;
        Engine::SceneObject* columnClues = nullptr; // where the copies go
        Engine::SceneObject* rowClues = nullptr;
        Engine::SceneObject* rows = nullptr;
        Engine::ScrollView* scrollView = nullptr;
        Engine::RectTransform* topHeader = nullptr;
        Engine::RectTransform* corner = nullptr; // the header's end over the row clues
        Engine::RectMask* rowsMask = nullptr; // clips the rows below the header
        Engine::LayoutGroup* contentLayout = nullptr;
        Engine::RectMask* overlayMask = nullptr;
        Engine::FadeGroup* fadeGroup = nullptr;
        // The first level's lesson: arrows at the active cell's column clue, its row clue,
        // under its row and up at the cell before it; how far their tips keep from what
        // they point at, how far under the row the long one runs, the room above the
        // column clues its bubble takes, and the bubble and hand templates.
        TutorialArrowController* tutorialArrow1 = nullptr;
        TutorialArrowController* tutorialArrow2 = nullptr;
        TutorialArrowController* tutorialArrow3 = nullptr;
        TutorialArrowController* tutorialArrow4Additional = nullptr;
        float tutorialArrowGap = 10.0f;
        float tutorialArrow3Below = 36.0f;
        float tutorialBubbleRoom = 400.0f;
        Engine::TemplateRef tutorialBubbleTemplate;
        Engine::TemplateRef tutorialHandTemplate;
    };

    Playfield();
    // A copy carries the parts, not a built puzzle.
    Playfield(const Playfield& other);
    ~Playfield() override;

    // The keyboard that types into this board; it is initialised when the board builds.
    void SetKeyboard(Keyboard* keyboard) { _keyboard = keyboard; }
    Keyboard* keyboard() const { return _keyboard; }

    // Once per board. The level of a session its owner opened, which the board
    // forwards the player's input to and shows.
    void BuildPlayfieldWithLevel(std::shared_ptr<LevelSession> session);
    // A board on its own (a preview): a session of its own over the saves' gameplay
    // record, in which it records cells and mistakes but never completes the level.
    void BuildPlayfieldWithLevel(const GlyphicaLevel& level);

    void KeyPressed(const std::string& value);
    void KeyLeftPressed();
    void KeyRightPressed();
    void PlayfieldCellPressed(const PlayfieldCell& cell);
    void ActivateCell(int index);
    void ActivateFirst();
    void SelectActiveCell();
    void UnselectActiveCell();
    void SolveCellWithIndex(int cellIndex, bool animated);
    // The hint tool's entry: the cell at row i, column j.
    void SolveCellWithIndex(int i, int j);
    bool CheckIfLevelSolved() const;
    // The completion pop of every letter cell; returns its length.
    float AnimateLevelAndComplete();
    void ScrollToActiveRow(bool animated);
    // How the grid would fit a board of that size (nothing changes).
    BoardLayout::Result FitFor(float width, float height) const;
    // Fits the grid and its clues to the board's rectangle as it is now, and the
    // lesson's arrows, bubble and hand follow the cells they point at.
    void LayOut();
    // Centres the grid under its column clues in the rows' viewport (below the room
    // kept for the first level's bubble); a grid taller than the viewport starts right
    // under its clues.
    void AlignPuzzle(const BoardLayout::Result& layout);
    // Debug: solves every cell still unsolved, without animation; the level completes once.
    void NeedToCompleteLevel();
    void DisableAllCells();
    void EnableAllNonSolvedCells();

    // The board's part of the tutorial's current step.
    void ProcessTutorial();
    void UpdateTutorialArrowsAndCell();
    void ActivateTutorialBubble(const std::string& text);
    void ActivateTutorialHand(Engine::Vector2 position, Engine::Vector2 offset);
    void UpdateTutorialLettersVisibility(bool needToAppearSecondRow);
    void CheckIfNeedToHideTutorialHandOnLastWord();
    // A tutorial step done: reported, counted, and the next one begins.
    void CompleteTutorialStep();
    // Where bubbles and hands go (above the keyboard); the board itself when not given.
    void SetTutorialLayer(Engine::SceneObject* layer) { _tutorialLayer = layer; }
    // Only the game screen's board teaches; a board shown on its own (--board) does not.
    void SetTutorialEnabled(bool enabled) { _tutorialEnabled = enabled; }
    // The lockers lesson's pointed cell, chosen by the game screen.
    int tutorialLockersPointedCell = -1;
    const TutorialBubble* tutorialBubble() const { return _tutorialBubble; }
    const TutorialHand* tutorialHand() const { return _tutorialHand; }
    // The arrows, in the order 1, 2, 3, additional.
    std::vector<const TutorialArrowController*> tutorialArrows() const;
    const std::vector<int>& lockedCells() const;
    // The labels of the clue letters that start masked.
    std::vector<const Engine::Label*> hiddenLetters() const;

    // The sizes the last LayOut chose.
    const BoardLayout::Result& layout() const { return _layout; }

    bool built() const { return _model != nullptr; }
    // Only once built.
    const PuzzleModel& model() const { return *_model; }
    LevelSession* session() const { return _model ? _session.get() : nullptr; }
    int activeCell() const { return _model ? _model->activeCell() : -1; }
    std::pair<int, int> GetPlayfieldSize() const { return _model ? _model->GetPlayfieldSize() : std::pair<int, int>{}; }
    const std::vector<PlayfieldCell*>& cells() const { return _cells; }
    const std::vector<PlayfieldRow*>& rows() const { return _rows; }
    const std::vector<PlayfieldHint*>& hintCols() const { return _hintCols; }
    const std::vector<PlayfieldHint*>& hintRows() const { return _hintRows; }
    Engine::ScrollView* scrollView() const { return _parts.scrollView; }
    Engine::RectTransform* topHeader() const { return _parts.topHeader; }
    Engine::RectMask* rowsMask() const { return _parts.rowsMask; }
    Engine::LayoutGroup* contentLayout() const { return _parts.contentLayout; }

    void OnEnable() override;
    // The last word's hand timer (tutorial step 8).
    void Update() override;

private:
    template <class View> std::vector<View*> MakeCopies(const Engine::TemplateRef& view, Engine::SceneObject* parent, int count);
    void ShowClues();
    // The board shows no level (it is gone, or its templates were missing).
    void Unbuild();
    static TutorialState CurrentTutorialState();
    // The tutorial's part of a solve that is done.
    void ProcessSolvedCellTutorial();
    // The arrows' places follow the grid: an arrow points at a column (or a row clue).
    enum class ArrowTarget { None, ColumnClue, RowClue, UnderRow, UpAtCell };
    struct ArrowAim {
        ArrowTarget target = ArrowTarget::None;
        int column = 0;
    };
    void ShowArrow(TutorialArrowController* arrow, ArrowAim aim);
    void PlaceArrow(TutorialArrowController* arrow, ArrowAim aim);
    void HideArrow(TutorialArrowController* arrow);
    ArrowAim& AimOf(const TutorialArrowController* arrow);
    void PlaceTutorialBubble();
    // The column of the cell a typing step of the lesson has the player type.
    int LessonColumn(TutorialState step) const;
    void HideTutorialHand();
    void ShowTutorialHandAtKey(const std::string& key);
    void ShowTutorialHandAtCell(int cellIndex);
    // Where the live hand points: a key, or a cell when the key is empty.
    Engine::Vector2 TutorialHandTarget() const;
    void AnimateTutorialLetter(int cellIndex, const std::string& letter);
    Engine::SceneObject* TutorialLayer();

    // Shows what the rules report, as they report it.
    class RulesListener;

    Parts _parts;
    BoardLayout::Needs _needs;
    BoardLayout::Result _layout;
    float _tutorialRoom = 0.0f; // kept above the column clues for the first level's bubble
    ArrowAim _arrowAims[4];
    std::string _handKey;
    int _handCell = -1;
    Keyboard* _keyboard = nullptr;
    std::unique_ptr<RulesListener> _listener;
    std::shared_ptr<LevelSession> _session;
    PuzzleModel* _model = nullptr; // the session's, once built
    std::vector<PlayfieldCell*> _cells;
    std::vector<PlayfieldRow*> _rows;
    std::vector<PlayfieldHint*> _hintCols;
    std::vector<PlayfieldHint*> _hintRows;
    Engine::SceneObject* _tutorialLayer = nullptr;
    TutorialBubble* _tutorialBubble = nullptr;
    TutorialHand* _tutorialHand = nullptr;
    float _timeToTutorialTip = kTimeToWaitBeforeTutorialTip;
    bool _isFirstTimeTutorialTip = true;
    bool _tutorialEnabled = false;
    float _timeAtLastUpdate = 0.0f;
};
