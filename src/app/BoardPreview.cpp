/*
 * Builds a single level's board without the game's own screens, and reports on it for the driver.
 * Build starts the managers the board needs, loads the level, lays out a title, the board and the
 * keyboard, and returns the board. Subscribe passes the board's events on as JSON, and Dump reads
 * the state of a built board from its views and its puzzle model together.
 */
#include "app/BoardPreview.h"

#include "engine/Logger.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/device/HapticController.h"
#include "game/device/MusicController.h"
#include "game/device/SoundController.h"
#include "game/progress/SavesManager.h"
#include "game/puzzle/BoardTheme.h"
#include "game/puzzle/Keyboard.h"
#include "game/puzzle/Playfield.h"
#include "game/puzzle/PlayfieldCell.h"
#include "game/puzzle/model/LevelsLoader.h"
#include "game/ui/CanvasLayoutController.h"

#include <string>
#include <vector>

using namespace Engine;

namespace {

// Names the sides set in a combination of flags, in the fixed order top, right, bottom, left. Left
// and Top together give ["top", "left"], and no side gives an empty array.
nlohmann::json SidesOf(LockDirection sides)
{
    nlohmann::json names = nlohmann::json::array();
    const std::pair<LockDirection, const char*> all[] = {
        {LockDirection::Top, "top"}, {LockDirection::Right, "right"}, {LockDirection::Bottom, "bottom"}, {LockDirection::Left, "left"}};
    for (const auto& [side, name] : all)
        if (HasAnyDirection(sides, side))
            names.push_back(name);
    return names;
}

nlohmann::json Clues(const std::vector<PuzzleClue>& clues)
{
    nlohmann::json list = nlohmann::json::array();
    for (const PuzzleClue& clue : clues) {
        nlohmann::json letters = nlohmann::json::array();
        // displayOrder holds indices into letters(), so the dump lists the letters as they are
        // shown rather than as they are stored.
        for (const int at : clue.displayOrder()) {
            const ClueLetter& entry = clue.letters()[static_cast<std::size_t>(at)];
            letters.push_back({{"letter", entry.letter}, {"needed", entry.needed}, {"hidden", entry.hidden}});
        }
        list.push_back({{"highlighted", clue.highlighted()}, {"letters", std::move(letters)}});
    }
    return list;
}

} // namespace

// Works in a strict order: managers, level data, save, objects, layout, and the board's cells
// last. `levelNumber` counts from 1 and is checked here only against the number of levels, so the
// caller passes at least 1. The checks on the level come before any object is created.
Playfield* BoardPreview::Build(Runtime& runtime, int levelNumber, bool& noSuchLevel)
{
    // Cleared first, so the caller can tell a number past the last level from the other reasons
    // for a null result.
    noSuchLevel = false;
    if (SavesManager* saves = SavesManager::Instance())
        saves->Initialize();
    if (SoundController* sounds = SoundController::Instance())
        sounds->Initialize();
    if (MusicController* music = MusicController::Instance())
        music->Initialize();
    if (HapticController* haptics = HapticController::Instance())
        haptics->Initialize();

    LevelsLoader* levels = LevelsLoader::Instance();
    if (levels)
        levels->Initialize();
    // Fetched after the saves were initialized above; without it there is nowhere to set up the
    // level.
    GameplaySaves* gameplay = SavesManager::gameplaySaves();
    if (!gameplay || !levels) {
        Logger::Error("--board needs the saves and the levels started first");
        return nullptr;
    }
    const std::string asked = "--board " + std::to_string(levelNumber);
    if (levelNumber > levels->levelsCount()) {
        noSuchLevel = true;
        Logger::Error(asked + ": no such level (there are " + std::to_string(levels->levelsCount()) + ")");
        return nullptr;
    }
    // The loader counts from 0: `--board 3` asks for index 2.
    const auto level = levels->LevelDataForLevelWithIndex(levelNumber - 1, -1);
    if (!level) {
        // The loader has said what makes a file unreadable; a missing one it leaves to its caller.
        const std::string file = LevelsLoader::ResourcePath(levels->LevelNameAt(levelNumber - 1));
        if (!Resources::Exists(file))
            Logger::Error(asked + ": " + file + " is missing from " + Resources::Root().string());
        return nullptr;
    }
    // The save is set up with the level before the board is built from the same data.
    gameplay->SetupLevelData(*level);

    const BoardTheme& theme = BoardTheme::Instance();
    SceneObject& root = runtime.CreateObject("Board screen");
    root.AddComponent<Canvas>().SetTakesKeys(true);
    root.AddComponent<CanvasScaler>();
    SceneObject& paper = root.CreateChild("Paper");
    paper.rectTransform().Stretch();
    paper.AddComponent<Image>().SetColor(theme.paper);
    SceneObject& safe = root.CreateChild("SafeArea");
    safe.rectTransform().Stretch();

    SceneObject& title = safe.CreateChild("Title");
    title.rectTransform().SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    title.rectTransform().SetPivot({0.5f, 1.0f});
    // Anchored along the top edge with no extra width, the title spans the safe area and is
    // boardTop high, the same strip the board leaves free below.
    title.rectTransform().SetSizeDelta({0.0f, theme.boardTop});
    auto& label = title.AddComponent<Label>();
    label.SetText("Level " + std::to_string(levelNumber));
    label.SetFont(theme.font);
    label.SetFontSize(theme.boardTop * 0.42f);
    label.SetColor(theme.mutedInk);
    label.SetRaycastTarget(false);

    TemplateLibrary& templates = TemplateLibrary::Of(runtime);
    Playfield* built = templates.Instantiate<Playfield>("Playfield", &safe);
    Keyboard* keyboard = templates.Instantiate<Keyboard>("Keyboard", &safe);
    if (!built || !keyboard)
        return nullptr;
    Playfield& board = *built;
    // Handed over before the board is built, so the board has its keyboard from the start.
    board.SetKeyboard(keyboard);
    // The board between the title and the keyboard, a margin round it; it measures
    // its rectangle while it builds, so the canvas is fitted first.
    const float keyboardHeight = keyboard->transform().sizeDelta().y;
    const float margin = theme.boardSideMargin;
    board.rectTransform().Stretch();
    // With a keyboard 300 high, a margin of 20 and a boardTop of 100, a safe area of 800 by 1400
    // leaves the board 760 by 980: 20 off each side, 320 off the bottom and 100 off the top.
    board.rectTransform().SetOffsetMin({margin, keyboardHeight + margin});
    board.rectTransform().SetOffsetMax({-margin, -theme.boardTop});
    auto& layout = root.AddComponent<CanvasLayoutController>();
    layout.SetContentTransform(&safe.rectTransform());
    Canvas::FitRootCanvases(runtime.screen());
    // Applied by hand after the canvas is fitted, so the safe area has its final size when the
    // board measures itself on the next line. The subscription follows the build, so LayOut is not
    // called from here on a board without cells.
    layout.UpdateContentLayout();
    board.BuildPlayfieldWithLevel(*level);
    // A window resized, or a safe area changed: the grid and the keys fit again.
    layout.onContentLayoutChanged.Subscribe(layout, [&board, keyboard] {
        keyboard->LayOut();
        board.LayOut();
    });
    return &board;
}

// The events belong to the Playfield class, not to one board, so this can be called before Build
// and hears whichever board raises them. Each handler keeps its own copy of `sink`; dropping the
// returned list ends the reports.
std::vector<Subscription> BoardPreview::Subscribe(const EventSink& sink)
{
    std::vector<Subscription> subscriptions;
    auto add = [&](const Event<>& event, const char* name) {
        subscriptions.push_back(event.Subscribe([sink, name] { sink({{"board", name}}); }));
    };
    add(Playfield::OnNeedToAnimateSmile, "smile");
    add(Playfield::OnNeedToAnimateMistake, "mistake");
    add(Playfield::OnNeedToAnimateGlee, "glee");
    subscriptions.push_back(Playfield::OnLevelSolved.Subscribe(
        [sink](float seconds) { sink({{"board", "levelSolved"}, {"seconds", seconds}}); }));
    return subscriptions;
}

nlohmann::json BoardPreview::Dump(const Playfield& board)
{
    // A board not yet built gives a JSON null instead of an object.
    if (!board.built())
        return nullptr;
    const PuzzleModel& model = board.model();
    nlohmann::json cells = nlohmann::json::array();
    for (const PlayfieldCell* cell : board.cells()) {
        // One entry is added per turn, so the size so far is the index of the current cell. This
        // relies on the views and the model's cells having the same order and count.
        const PuzzleCell& rules = model.cells()[cells.size()];
        const Label* shown = cell->label();
        cells.push_back({{"text", shown ? shown->text() : std::string()},
                         {"solved", rules.solved()},
                         {"locked", SidesOf(rules.lock().lockedDirections())},
                         {"selected", cell->selectionShown()}});
    }
    const auto [width, height] = model.GetPlayfieldSize();
    // Without a keyboard the disabled keys are taken from the model, and the locked keys, which
    // are read only from the keyboard, become an empty array.
    const Keyboard* keyboard = board.keyboard();
    return {{"size", {{"width", width}, {"height", height}}},
            {"cells", std::move(cells)},
            {"activeCell", model.activeCell()},
            {"columnClues", Clues(model.hintCols())},
            {"rowClues", Clues(model.hintRows())},
            {"disabledKeys", keyboard ? keyboard->disabledKeys() : model.keyStates().disabledKeys()},
            {"lockedKeys", keyboard ? nlohmann::json(keyboard->lockedKeys()) : nlohmann::json::array()}};
}
