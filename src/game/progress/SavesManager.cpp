/*
 * Owns the one record of progress: loads it from PlayerPrefs, books the outcome of a level in it
 * and stores it again. Initialize must run first; until then the accessors give null, and winning,
 * losing and saving do nothing. A win and a loss both work on the record that _played selects,
 * update the statistics, clear that record and save.
 */
#include "game/progress/SavesManager.h"

#include "engine/PlayerPrefs.h"
#include "game/puzzle/model/ChallengeCalendar.h"
#include "game/progress/GameConstants.h"
#include "game/progress/Int32Math.h"
#include "game/progress/TimeManager.h"
#include "game/puzzle/model/ChallengeLevels.h"
#include "game/ui/log/Log.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {
std::string Joined(const std::vector<std::string>& parts)
{
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : ", ") + part;
    return text;
}

void ReportUnusableConstants()
{
    const GameConstants& constants = GameConstants::Instance();
    if (constants.levelsToNextIq() <= 0 || constants.liveAddCooldown() <= 0)
        Log::Error("GameConstants: _levelsToNextIq and _liveAddCooldown must be positive; IQ points or life regeneration stay off");
}
} // namespace

SavesData* SavesManager::SharedRecord()
{
    SavesManager* shared = Instance();
    // The pointer leads into the optional itself. A reset destroys the record there and builds a
    // new one, so pointers to its list entries do not survive it.
    return shared && shared->_saves ? &*shared->_saves : nullptr;
}

bool SavesManager::initialized()
{
    const SavesManager* shared = Instance();
    return shared && shared->_initialized;
}

SettingsSaves* SavesManager::settingsSaves()
{
    SavesData* record = SharedRecord();
    return record ? &record->settingsSaves : nullptr;
}

GameSaves* SavesManager::gameSaves()
{
    SavesData* record = SharedRecord();
    return record ? &record->gameSaves : nullptr;
}

GameplaySaves* SavesManager::gameplaySaves()
{
    SavesData* record = SharedRecord();
    return record ? &record->gameplaySaves : nullptr;
}

StatisticsSaves* SavesManager::statisticsSaves()
{
    SavesData* record = SharedRecord();
    return record ? &record->statisticsSaves : nullptr;
}

ChallengeSaves* SavesManager::challengeSaves()
{
    SavesData* record = SharedRecord();
    return record ? &record->challengeSaves : nullptr;
}

const SavesData* SavesManager::saves() { return SharedRecord(); }

GameplaySaves* SavesManager::RecordOf(const PlayedLevel& played)
{
    if (!_initialized)
        return nullptr;
    switch (played.kind) {
    case PlayedLevel::Kind::Daily:
        return &_saves->challengeSaves.Daily(played.day).record;
    case PlayedLevel::Kind::Event:
        return &_saves->challengeSaves.Event(played.day, played.level).record;
    case PlayedLevel::Kind::Main:
        break;
    }
    return &_saves->gameplaySaves;
}

GameplaySaves* SavesManager::levelRecord()
{
    SavesManager* shared = Instance();
    return shared ? shared->RecordOf(shared->_played) : nullptr;
}

SavesData SavesManager::ReadStored()
{
    std::vector<std::string> problems;
    SavesData saves = SavesData::BrandNew();
    const std::string text = Engine::PlayerPrefs::ValueText(SAVE_DATA_KEY);
    // A number is not parsed and the record stays brand-new, but its text form is still put aside
    // below.
    if (!Engine::PlayerPrefs::HoldsString(SAVE_DATA_KEY))
        problems.push_back("it is stored as a number, not a text");
    else
        saves = SavesData::FromJson(text, problems);
    // A single problem, even one clamped number, is enough for a copy to be kept, although the
    // usable rest of the record is still taken.
    if (problems.empty())
        return saves;
    // Never throw progress away: the original text stays in the store under a key of its own.
    std::string asideKey = UNREADABLE_SAVE_KEY_PREFIX + std::to_string(TimeManager::UnixUtcNow());
    // Two copies made within one second would share a key. The loop tries ".1", ".2" and so on
    // until one is free, so an earlier copy is not overwritten.
    for (int suffix = 1; Engine::PlayerPrefs::HasKey(asideKey); ++suffix)
        asideKey = UNREADABLE_SAVE_KEY_PREFIX + std::to_string(TimeManager::UnixUtcNow()) + "." + std::to_string(suffix);
    Engine::PlayerPrefs::SetString(asideKey, text);
    Log::Error("SaveData could not be read as stored (" + Joined(problems) + "); the stored text is kept under '" + asideKey + "'");
    return saves;
}

void SavesManager::Initialize()
{
    if (_initialized)
        return;
    // Set before the work below, because ValidateSaves and SaveData return at once while it is
    // false.
    _initialized = true;
    ReportUnusableConstants();

    _saves.emplace(Engine::PlayerPrefs::HasKey(SAVE_DATA_KEY) ? ReadStored() : SavesData::BrandNew());
    // A save that never got past the first level's guided steps starts over.
    if (_saves->gameSaves.tutorialState <= TutorialState::Level1Step9FinishLastWord)
        _saves.emplace(SavesData::BrandNew());
    ValidateSaves();
    // Replaces the stored text with the repaired or restarted record, which is why ReadStored has
    // to put the original aside before this.
    SaveData();
}

void SavesManager::ValidateSaves()
{
    if (!_initialized)
        return;
    _saves->gameplaySaves.Validate();
    _saves->gameSaves.Validate();
    _saves->settingsSaves.Validate();
    _saves->statisticsSaves.Validate();
    // The day is read once for both calls, so validating and pruning cannot fall on different
    // sides of midnight.
    const std::int32_t today = TimeManager::Days();
    _saves->challengeSaves.Validate(today);
    _saves->challengeSaves.Prune(today);
}

bool SavesManager::SaveData()
{
    if (!_initialized)
        return false;
    Engine::PlayerPrefs::SetString(SAVE_DATA_KEY, _saves->ToJson());
    return Engine::PlayerPrefs::Save();
}

void SavesManager::ResetAllSaves()
{
    if (!_initialized)
        return;
    _saves.emplace();
    // Back to the main path, so the next win or loss is not booked on a challenge of the wiped
    // record.
    _played = {};
    ValidateSaves();
}

std::int32_t SavesManager::CountWords(std::string_view quote)
{
    // "Don't" is one word and "well-known" two; a run such as ", " adds none. A character not
    // listed here, a line break included, counts as part of a word.
    constexpr std::string_view separators = " .,!?-";
    std::int32_t words = 0;
    bool inWord = false;
    for (const char c : quote) {
        const bool separator = separators.find(c) != std::string_view::npos;
        if (!separator && !inWord)
            ++words;
        inWord = !separator;
    }
    return words;
}

void SavesManager::CountSolvedLevel(const GlyphicaLevel& level, const GameplaySaves& record)
{
    StatisticsSaves& st = _saves->statisticsSaves;
    const GameSaves& gs = _saves->gameSaves;
    st.levelsCompleted = Int32Math::Add(st.levelsCompleted, 1);
    st.currentWinStreak = Int32Math::Add(st.currentWinStreak, 1);
    st.longestWinStreak = std::max(st.longestWinStreak, st.currentWinStreak);
    // Failed levels are remembered by name, so a level lost once no longer counts as a first-try
    // win.
    if (std::find(gs.failedLevels.begin(), gs.failedLevels.end(), record.levelName) == gs.failedLevels.end())
        st.firstTryWins = Int32Math::Add(st.firstTryWins, 1);

    // Only a shorter time replaces the best one, so a best time of 0 stays 0.
    const std::int32_t seconds =
        std::isfinite(record.time) ? Int32Math::Clamp(static_cast<std::int64_t>(std::trunc(std::clamp(record.time, -1e9f, 1e9f)))) : 0;
    if (seconds < st.bestTime)
        st.bestTime = seconds;
    // levelsCompleted already includes this level, so the new time weighs one part in count: an
    // average of 60 over 3 levels and a time of 100 give (60 * 3 + 100) / 4 = 70.
    const float count = static_cast<float>(std::max(st.levelsCompleted, 1));
    st.averageTime = (st.averageTime * (count - 1.0f) + record.time) / count;

    st.wordsSolved = Int32Math::Add(st.wordsSolved, CountWords(level.quote));
    // States are 0 or 1, so their sum is the number of solved cells.
    st.lettersSolved = Int32Math::Add(st.lettersSolved, std::accumulate(record.cellsStates.begin(), record.cellsStates.end(), std::int64_t{0}));
}

void SavesManager::CompleteLevel(const GlyphicaLevel& level)
{
    if (!_initialized)
        return;
    // Refers into the saves until the end of the method, so the completion steps must not remove
    // or move the entry behind it.
    GameplaySaves& record = *RecordOf(_played);
    // Has to run before ClearLevelData, which wipes the name, time and cells counted here.
    CountSolvedLevel(level, record);
    switch (_played.kind) {
    case PlayedLevel::Kind::Main: {
        GameSaves& gs = _saves->gameSaves;
        // Raised before the index moves and the attempts are zeroed, so listeners get the level
        // just won, counted from 1: index 4 is reported as 5.
        OnLevelCompleted.Raise(Int32Math::Add(gs.levelIndex, 1), gs.attemptsNumber);
        gs.levelIndex = Int32Math::Add(gs.levelIndex, 1);
        gs.attemptsNumber = 0;
        gs.IncrementDailyLevels();
        break;
    }
    case PlayedLevel::Kind::Daily:
        CompleteDailyLevel();
        break;
    case PlayedLevel::Kind::Event:
        CompleteEventLevel();
        break;
    }
    record.ClearLevelData();
    SaveData();
}

void SavesManager::CompleteDailyLevel()
{
    ChallengeSaves& challenges = _saves->challengeSaves;
    StatisticsSaves& st = _saves->statisticsSaves;
    DailyLevelSaves& daily = challenges.Daily(_played.day);
    OnChallengeCompleted.Raise(_played);
    // A replay raises the event but stops here, so the day, the streak and the trophy are not
    // booked again.
    if (daily.solved)
        return;
    daily.solved = true;
    st.daysCompleted = Int32Math::Add(st.daysCompleted, 1);
    // Only today's level feeds the streak; catching up on an earlier day does not.
    if (daily.day == TimeManager::Days())
        challenges.CountStreakDay(daily.day);
    const std::int32_t month = ChallengeCalendar::MonthOf(daily.day);
    if (challenges.SolvedDays(month) == ChallengeCalendar::DaysInMonth(month) && !challenges.HasTrophy(month)) {
        challenges.trophies.push_back(month);
        st.monthsCompleted = Int32Math::Add(st.monthsCompleted, 1);
    }
}

void SavesManager::CompleteEventLevel()
{
    ChallengeSaves& challenges = _saves->challengeSaves;
    StatisticsSaves& st = _saves->statisticsSaves;
    EventLevelSaves& event = challenges.Event(_played.day, _played.level);
    OnChallengeCompleted.Raise(_played);
    if (event.solved)
        return;
    event.solved = true;
    st.eventLevelsCompleted = Int32Math::Add(st.eventLevelsCompleted, 1);
    // Reached only when a level is newly solved, so replaying a level of a full chapter gives no
    // further hints.
    if (challenges.SolvedEventLevels(event.week) == EventLevelSaves::kLevelsInChapter) {
        st.eventChaptersCompleted = Int32Math::Add(st.eventChaptersCompleted, 1);
        _saves->gameSaves.IncrementHints(kChapterHints);
        OnChapterHintsGiven.Raise(kChapterHints);
        _chapterSolved = true;
    }
}

void SavesManager::LooseCurrentLevel()
{
    if (!_initialized)
        return;
    GameSaves& gs = _saves->gameSaves;
    GameplaySaves& record = *RecordOf(_played);
    if (_played.kind == PlayedLevel::Kind::Main)
        OnLevelFailed.Raise(Int32Math::Add(gs.levelIndex, 1), gs.attemptsNumber);
    else
        OnChallengeFailed.Raise(_played);
    _saves->statisticsSaves.currentWinStreak = 0;
    // Needs the name, so it comes before ClearLevelData. A name may be listed twice; the first-try
    // lookup only asks whether it is there.
    gs.failedLevels.push_back(record.levelName);
    gs.IncrementLives(-1);
    OnLifeSpent.Raise();
    record.ClearLevelData();
    SaveData();
}

std::int32_t SavesManager::ChapterIndex(std::int32_t week)
{
    const ChallengeLevels* levels = ChallengeLevels::Instance();
    const auto chapter = levels ? levels->EventChapter(week) : std::nullopt;
    // 0 also stands for a missing level catalogue or a week without a chapter.
    return chapter ? chapter->index : 0;
}

void SavesManager::Update()
{
    if (_initialized)
        _saves->gameSaves.RollOverDay();
    // A window that sleeps between frames wakes for the next midnight.
    const std::int32_t intoDay = TimeManager::UnixLocalNow() % TimeManager::oneDay;
    // The remainder is negative for a time before the epoch; taking it as 0 keeps the sleep to one
    // day at most.
    SleepFor(static_cast<double>(TimeManager::oneDay - std::max(intoDay, 0)));
}

void SavesManager::OnApplicationFocus(bool hasFocus)
{
    if (!_initialized)
        return;
    // The day may have changed while the focus was elsewhere, so the checks run again on return;
    // losing the focus only saves.
    if (hasFocus)
        ValidateSaves();
    SaveData();
}
