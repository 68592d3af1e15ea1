#pragma once

#include "game/progress/PlayedLevel.h"
#include "game/puzzle/model/GlyphicaLevel.h"
#include "game/puzzle/model/PuzzleModel.h"
#include "game/puzzle/model/PuzzleModelListener.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class GameSaves;
class GameplaySaves;

// What a level being played reports: the puzzle's own events, each after the
// session has applied its rules to it, and what only the session decides.
class LevelSessionListener : public PuzzleModelListener {
public:
    // The level is completed and recorded; the board may still be animating its end.
    virtual void OnLevelCompleted() {}
};

// The rules of one level being played, apart from any view: what a typed letter
// does, the mistakes and their limit, the revive's grant, hints and the cells a
// hint may take, the completion, and the level's part of the save record with
// its play time. The puzzle model is beneath it; a board forwards the player's
// input to it and shows what its listener reports.
//
// It plays the level and the record it is given, so every mode of play opens it
// with its own: the main path with MainPath(), a daily level with a record of its own.
class LevelSession {
public:
    // Where the level's play is kept and what its outcomes do.
    struct Record {
        // The level's cells, mistakes and time; none keeps nothing.
        GameplaySaves* gameplay = nullptr;
        // The player's hints, free revive and tutorial step; none has no hints, the tutorial done.
        GameSaves* player = nullptr;
        // Writes the record (a level newly set up). Optional.
        std::function<void()> save;
        // The level opened for play (attempts and reports). Optional.
        std::function<void(const GlyphicaLevel&)> opened;
        // The level completed: the record moves on. Optional; without it the record stays as played.
        std::function<void(const GlyphicaLevel&)> complete;
        // The level given up for a life. Optional.
        std::function<void()> lose;
    };

    // The main path: the saves' gameplay record, completed and lost through the saves manager.
    static Record MainPath();
    // What the saves manager was told to play (SavesManager::Play): the main path, or a daily or
    // event level with its own record, completed and lost through the saves manager as well.
    static Record Played(const PlayedLevel& played);

    LevelSession(GlyphicaLevel level, Record record);
    ~LevelSession();
    LevelSession(const LevelSession&) = delete;
    LevelSession& operator=(const LevelSession&) = delete;

    // Starts the level in its record, or resumes it: a record naming another level (or
    // with cell states that do not fit this one) is started afresh. Returns whether the
    // level was newly set up.
    bool Open();

    // The puzzle, reported to `listener` from its first clue update on (not owned).
    void MakePuzzle(LevelSessionListener* listener);
    void SetListener(LevelSessionListener* listener) { _listener = listener; }
    // The keyboard's starting keys, then the cells the record holds solved, replayed.
    void Restore();
    bool built() const { return _model != nullptr; }
    // Only once made.
    PuzzleModel& model() { return *_model; }
    const PuzzleModel& model() const { return *_model; }
    const GlyphicaLevel& level() const { return _level; }
    GameplaySaves* gameplay() const { return _record.gameplay; }
    // The record's cells are being replayed: nothing of it is the player's doing.
    bool restoring() const { return _restoring; }

    PuzzleModel::TypeResult KeyPressed(const std::string& value);
    // Debug: every cell still unsolved, without animation; the level completes once.
    void SolveRemainingCells();

    int mistakes() const;
    // The revive is offered: the mistakes reached the limit in a level still being played.
    bool AtMistakeLimit() const;
    // The first revive is free; every later one asks for a rewarded video.
    bool ReviveNeedsVideo() const;
    // The revive: one mistake taken back (the free one spent when it was still there).
    void GrantRevive();
    // The level lost for a life.
    void GiveUp();

    int hintsCount() const;
    // The cells a hint may solve: every open cell, in index order.
    std::vector<int> HintTargets() const;
    // Spends a hint on the cell at row i, column j and solves it; false when no hint was left.
    bool UseHint(int i, int j);

    // The game time the level is played; it stops once the level is completed.
    void AddPlayTime(float seconds);
    // The play time in whole seconds (as at the completion once completed).
    int playSeconds() const;
    bool completed() const { return _completed; }

private:
    class Rules;
    bool TutorialPassed() const;
    void Complete();

    GlyphicaLevel _level;
    Record _record;
    LevelSessionListener* _listener = nullptr;
    std::unique_ptr<Rules> _rules;
    std::unique_ptr<PuzzleModel> _model;
    bool _restoring = false;
    bool _completed = false;
    int _completedSeconds = 0;
};
