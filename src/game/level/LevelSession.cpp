/*
 * Runs one play of a level: it ties a puzzle model to the saved record, keeps mistakes, hints and
 * play time, and reports completion once. The calls go in order: Open() resumes or resets the
 * record, MakePuzzle() builds the model, and Restore() replays the saved cells into it. The
 * model's events come back through Rules, which updates the record and passes them to the
 * session's listener. The record's pointers and callbacks may each be empty, so a session also
 * runs without saves.
 */
#include "game/level/LevelSession.h"

#include "engine/Logger.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/progress/GameSaves.h"
#include "game/progress/GameplaySaves.h"
#include "game/progress/SavesManager.h"
#include "game/puzzle/model/TutorialState.h"

#include <algorithm>
#include <cmath>
#include <utility>

// Applies the session's part of each puzzle event, then passes the event on.
class LevelSession::Rules final : public PuzzleModelListener {
public:
    explicit Rules(LevelSession& session) : _session(session) {}

    void OnLetterTyped(int cellIndex, const std::string& value, bool right) override
    {
        Tell(&PuzzleModelListener::OnLetterTyped, cellIndex, value, right);
    }
    void OnSmile() override { Tell(&PuzzleModelListener::OnSmile); }

    void OnMistake(int row, int column) override
    {
        // The listener hears of the mistake before the record counts it, so mistakes() read from
        // its handler still gives the old number.
        Tell(&PuzzleModelListener::OnMistake, row, column);
        if (AnalyticsManager* analytics = AnalyticsManager::Instance())
            analytics->LogGameMadeMistake(row, column);
        // The first level's lesson lets the player try without counting.
        if (GameplaySaves* gameplay = _session._record.gameplay; gameplay && _session.TutorialPassed())
            gameplay->IncrementMistakes(1);
    }

    void OnCellSolved(int cellIndex, bool animated, float delay) override { Tell(&PuzzleModelListener::OnCellSolved, cellIndex, animated, delay); }

    void OnCellStateRecorded(int cellIndex) override
    {
        if (GameplaySaves* gameplay = _session._record.gameplay) {
            // A record cut short still records every solve.
            auto& states = gameplay->cellsStates;
            // The states grow to the model's full cell count, or at least to k + 1: with 3 states,
            // 20 cells and cell 5 they become 20 entries, the new ones 0 except the one set below.
            const auto k = static_cast<std::size_t>(cellIndex);
            if (states.size() <= k)
                states.resize(std::max(k + 1, _session._model ? _session._model->cells().size() : 0), 0);
            states[k] = 1;
        }
        Tell(&PuzzleModelListener::OnCellStateRecorded, cellIndex);
    }

    void OnSideUnlocked(int cellIndex, LockDirection side, bool animated) override
    {
        Tell(&PuzzleModelListener::OnSideUnlocked, cellIndex, side, animated);
    }
    void OnKeysRefreshed() override { Tell(&PuzzleModelListener::OnKeysRefreshed); }
    void OnCluesUpdated(bool animated) override { Tell(&PuzzleModelListener::OnCluesUpdated, animated); }
    void OnGlee() override { Tell(&PuzzleModelListener::OnGlee); }
    void OnSelectionChanged() override { Tell(&PuzzleModelListener::OnSelectionChanged); }
    void OnCellActivated(int requestedIndex) override { Tell(&PuzzleModelListener::OnCellActivated, requestedIndex); }
    void OnNavigated() override { Tell(&PuzzleModelListener::OnNavigated); }

    // The board's end (and the lesson's last step) first, then the record: what the
    // completion reports comes after what the solve itself reported.
    void OnLevelSolved() override
    {
        Tell(&PuzzleModelListener::OnLevelSolved);
        _session.Complete();
    }

    void OnSolveProcessed(int cellIndex) override { Tell(&PuzzleModelListener::OnSolveProcessed, cellIndex); }

private:
    // The same event to the session's listener, when it has one.
    template <class... Parameters, class... Arguments>
    void Tell(void (PuzzleModelListener::*event)(Parameters...), Arguments&&... arguments) const
    {
        if (LevelSessionListener* listener = _session._listener)
            (listener->*event)(std::forward<Arguments>(arguments)...);
    }

    LevelSession& _session;
};

LevelSession::Record LevelSession::MainPath()
{
    // The gameplay and player pointers are taken now and must outlive the session's use of them;
    // the callbacks look the saves up again each time they run.
    Record record;
    record.gameplay = SavesManager::gameplaySaves();
    record.player = SavesManager::gameSaves();
    record.save = [] {
        if (SavesManager* saves = SavesManager::Instance())
            saves->SaveData();
    };
    record.opened = [](const GlyphicaLevel& level) {
        GameSaves* game = SavesManager::gameSaves();
        if (!game)
            return;
        // Raised before the log call, so the start is reported with this attempt's own number; the
        // level goes out counted from 1, index 0 as level 1.
        game->attemptsNumber += 1;
        game->lastLevelName = level.name;
        if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
            analytics->LogLevelStart(game->levelIndex + 1, game->attemptsNumber);
            analytics->LogBalance();
        }
    };
    record.complete = [](const GlyphicaLevel& level) {
        if (SavesManager* saves = SavesManager::Instance())
            saves->CompleteLevel(level);
    };
    record.lose = [] {
        if (SavesManager* saves = SavesManager::Instance())
            saves->LooseCurrentLevel();
    };
    return record;
}

LevelSession::Record LevelSession::Played(const PlayedLevel& played)
{
    // Only gameplay and opened are replaced below. Saving, completing and losing stay those of the
    // main path, and opening a daily or event level leaves the main path's attempt count alone.
    Record record = MainPath();
    if (played.kind == PlayedLevel::Kind::Main)
        return record;
    // The day's or the event level's record; the saves manager completes and loses what it plays.
    record.gameplay = SavesManager::levelRecord();
    // `played` is captured by value, since the callback can run after the caller's object is gone.
    record.opened = [played](const GlyphicaLevel&) {
        AnalyticsManager* analytics = AnalyticsManager::Instance();
        if (!analytics)
            return;
        if (played.kind == PlayedLevel::Kind::Daily) {
            analytics->LogDailyLevelStart(played.day);
        } else {
            analytics->LogEventLevelStart(played.day, SavesManager::ChapterIndex(played.day), played.level);
        }
        analytics->LogBalance();
    };
    return record;
}

LevelSession::LevelSession(GlyphicaLevel level, Record record) : _level(std::move(level)), _record(std::move(record)) {}

LevelSession::~LevelSession() = default;

bool LevelSession::Open()
{
    // The result tells whether the record was set up anew; without a record it stays false.
    bool fresh = false;
    if (GameplaySaves* gameplay = _record.gameplay) {
        fresh = !gameplay->started();
        // Both the name and the cell count have to match: 30 saved states for a puzzle of 32 cells
        // are dropped even under the same level name.
        if (!fresh && (gameplay->levelName != _level.name || gameplay->cellsStates.size() != _level.puzzle.size())) {
            // Played on this level, another level's cells would solve the wrong ones.
            Engine::Logger::Warning("[LevelSession] the level in progress " + Engine::Logger::Quoted(gameplay->levelName) + " with " +
                                    std::to_string(gameplay->cellsStates.size()) + " cell states is not " +
                                    Engine::Logger::Quoted(_level.name) + " with " + std::to_string(_level.puzzle.size()) +
                                    " cells; it starts afresh");
            fresh = true;
        }
        if (fresh) {
            gameplay->SetupLevelData(_level);
            if (_record.save)
                _record.save();
        }
    }
    // Runs for a resumed level too, so on the main path each opening counts as an attempt.
    if (_record.opened)
        _record.opened(_level);
    return fresh;
}

void LevelSession::MakePuzzle(LevelSessionListener* listener)
{
    if (_model) {
        Engine::Logger::Error("[LevelSession] the puzzle is already made");
        return;
    }
    // Listener and rules come before the model: it receives a raw pointer to the rules, and an
    // event raised while it is being built already finds the listener.
    _listener = listener;
    _rules = std::make_unique<Rules>(*this);
    _model = std::make_unique<PuzzleModel>(_level, _rules.get());
}

void LevelSession::Restore()
{
    if (!_model)
        return;
    // Done without a record as well, and before the replay of the saved cells.
    _model->InitializeKeyStates();
    if (const GameplaySaves* gameplay = _record.gameplay) {
        _restoring = true;
        // A copy: a restore that completes the level clears the record it reads.
        const std::vector<int> states = gameplay->cellsStates;
        _model->Restore(states);
        _restoring = false;
    }
}

PuzzleModel::TypeResult LevelSession::KeyPressed(const std::string& value)
{
    return _model ? _model->KeyPressed(value) : PuzzleModel::TypeResult::NoActiveCell;
}

void LevelSession::SolveRemainingCells()
{
    if (!_model)
        return;
    // Solving the solved cells again would complete the level once more for each of them.
    const auto& cells = _model->cells();
    for (std::size_t k = 0; k < cells.size(); ++k)
        if (!cells[k].solved())
            _model->SolveCellWithIndex(static_cast<int>(k), false);
}

bool LevelSession::TutorialPassed() const
{
    // Without a player record the lesson counts as passed, so mistakes are counted.
    return !_record.player || _record.player->tutorialState > TutorialState::Level1Step9FinishLastWord;
}

// Once the level is complete the record may already be cleared, so it is no longer read and the
// answer is 0.
int LevelSession::mistakes() const { return _record.gameplay && !_completed ? _record.gameplay->mistakes : 0; }

bool LevelSession::AtMistakeLimit() const { return mistakes() >= GameplaySaves::kMistakesLimit; }

// The first revive is free: GrantRevive() sets the flag, and from then on this is true. Without a
// player record it is false.
bool LevelSession::ReviveNeedsVideo() const { return _record.player && _record.player->freeReviveUsed; }

void LevelSession::GrantRevive()
{
    if (_record.player)
        _record.player->freeReviveUsed = true;
    // Takes one mistake back, which brings a player standing exactly at the limit below it again.
    if (_record.gameplay)
        _record.gameplay->IncrementMistakes(-1);
}

void LevelSession::GiveUp()
{
    if (_record.lose)
        _record.lose();
}

int LevelSession::hintsCount() const { return _record.player ? _record.player->hintsCount : 0; }

std::vector<int> LevelSession::HintTargets() const
{
    std::vector<int> targets;
    if (!_model)
        return targets;
    // The targets are flat cell indices in ascending order; the list is empty without a model or
    // an open cell.
    for (int k = 0; k < static_cast<int>(_model->cells().size()); ++k)
        if (_model->IsOpenCell(k))
            targets.push_back(k);
    return targets;
}

bool LevelSession::UseHint(int i, int j)
{
    // The hint is paid for last in this test, so a missing model costs nothing, and a refused
    // payment leaves the puzzle untouched.
    if (!_model || !_record.player || !_record.player->IncrementHints(-1))
        return false;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
        analytics->LogHintUsed(i, j);
        analytics->LogSpendItem(ItemType::hint, 1, ItemSpendReason::use_hint);
    }
    // Solving comes after the analytics because it can complete the level, whose own reports
    // should follow the hint's.
    _model->SolveCellWithIndex(i, j, true);
    return true;
}

void LevelSession::AddPlayTime(float seconds)
{
    // Time after completion is dropped, as the record may no longer be this play's.
    if (_record.gameplay && !_completed)
        _record.gameplay->time += seconds;
}

int LevelSession::playSeconds() const
{
    if (_completed)
        return _completedSeconds;
    const float time = _record.gameplay ? _record.gameplay->time : 0.0f;
    // Whole seconds, rounded down: 61.9 gives 61. Negative time gives 0, and so do NaN and
    // infinity, whose conversion to int would be undefined.
    return std::isfinite(time) ? static_cast<int>(std::floor(std::max(time, 0.0f))) : 0;
}

void LevelSession::Complete()
{
    if (_completed)
        return;
    // Read before the flag is set and the record's callback runs: afterwards playSeconds() returns
    // this very field, and the record may have been cleared.
    _completedSeconds = playSeconds();
    // Set ahead of the callbacks, so a completion reported again from inside them returns at the
    // check above.
    _completed = true;
    if (_record.complete)
        _record.complete(_level);
    // Told last, when the record's completion callback has already run.
    if (_listener)
        _listener->OnLevelCompleted();
}
