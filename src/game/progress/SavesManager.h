#pragma once

#include "engine/Event.h"
#include "game/core/Singleton.h"
#include "game/progress/PlayedLevel.h"
#include "game/progress/SavesData.h"
#include "game/puzzle/model/GlyphicaLevel.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// Owns the run's one SavesData: loads it at start-up, repairs it when the application comes
// back, writes it at fixed moments and carries out the two level outcomes. Every write ends
// with a flushed preference save, so progress survives the process being killed right after.
// The game reaches the shared instance through Instance() and the class-level accessors.
class SavesManager : public Singleton<SavesManager> {
public:
    static constexpr const char* SAVE_DATA_KEY = "SaveData";
    // A stored text that cannot be used as stored is copied under this prefix before anything replaces it.
    static constexpr const char* UNREADABLE_SAVE_KEY_PREFIX = "SaveData.unreadable.";

    // The shared instance's record; none before its Initialize (or once the application quits).
    static bool initialized();
    static SettingsSaves* settingsSaves();
    static GameSaves* gameSaves();
    static GameplaySaves* gameplaySaves();
    static StatisticsSaves* statisticsSaves();
    static ChallengeSaves* challengeSaves();
    static const SavesData* saves();

    void Initialize();
    void ValidateSaves();
    // False before Initialize or when the store could not commit (the store logs why).
    bool SaveData();
    void ResetAllSaves();

    // What the game screen plays next; the main path's level until told otherwise.
    const PlayedLevel& played() const { return _played; }
    void Play(const PlayedLevel& played) { _played = played; }
    // The record of play of that level: the main path's gameplaySaves, or the day's or the
    // event level's own (made when there is none). None before Initialize.
    static GameplaySaves* levelRecord();

    // The played level solved. The level's quotation is counted in words for the statistics;
    // a daily level counts its day, its month's trophy and the streak, an event level its
    // chapter, whose last level gives kChapterHints hints.
    void CompleteLevel(const GlyphicaLevel& level);
    // The played level lost: a life, and its record starts again.
    void LooseCurrentLevel();
    static constexpr std::int32_t kChapterHints = 3;
    // The event pool's chapter of the week (its Monday's day index), from 0.
    static std::int32_t ChapterIndex(std::int32_t week);
    // True once, after the CompleteLevel that solved an event chapter: its hints were given.
    bool TakeChapterSolved() { return std::exchange(_chapterSolved, false); }

    // The outcomes as they happen, for whoever reports them (the analytics facade). The main
    // path's: the level's number (index + 1) and its attempts, raised before the record moves on.
    static inline Engine::Event<std::int32_t, std::int32_t> OnLevelCompleted{Engine::kClassWide};
    static inline Engine::Event<std::int32_t, std::int32_t> OnLevelFailed{Engine::kClassWide};
    // A lost level's life, once it is taken (raised also when none was left to take).
    static inline Engine::Event<> OnLifeSpent{Engine::kClassWide};
    // A daily or event level's, raised before its record moves on.
    static inline Engine::Event<const PlayedLevel&> OnChallengeCompleted{Engine::kClassWide};
    static inline Engine::Event<const PlayedLevel&> OnChallengeFailed{Engine::kClassWide};
    // The hints a solved event chapter gave.
    static inline Engine::Event<std::int32_t> OnChapterHintsGiven{Engine::kClassWide};
    // Rolls the day over once the device clock passes local midnight, whatever is on screen.
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;

    // Non-empty pieces of `quote` between any of " .,!?-".
    static std::int32_t CountWords(std::string_view quote);

private:
    static SavesData* SharedRecord();
    // The stored record; one that cannot be used as stored is first copied aside and logged.
    static SavesData ReadStored();

    // Counts a solved level of any kind in the summary of the statistics.
    void CountSolvedLevel(const GlyphicaLevel& level, const GameplaySaves& record);
    void CompleteDailyLevel();
    void CompleteEventLevel();
    GameplaySaves* RecordOf(const PlayedLevel& played);

    bool _initialized = false;
    std::optional<SavesData> _saves;
    PlayedLevel _played;
    bool _chapterSolved = false;
};
