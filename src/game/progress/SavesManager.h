#pragma once

#include "engine/Event.h"
#include "game/core/Singleton.h"
#include "game/progress/SavesData.h"
#include "game/puzzle/model/GlyphicaLevel.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
    static const SavesData* saves();

    void Initialize();
    void ValidateSaves();
    // False before Initialize or when the store could not commit (the store logs why).
    bool SaveData();
    void ResetAllSaves();
    // The level's quotation is counted in words for the statistics.
    void CompleteLevel(const GlyphicaLevel& level);
    void LooseCurrentLevel();

    // The two outcomes as they happen, for whoever reports them (the analytics facade):
    // the level's number (index + 1) and its attempts, raised before the record moves on.
    static inline Engine::Event<std::int32_t, std::int32_t> OnLevelCompleted{Engine::kClassWide};
    static inline Engine::Event<std::int32_t, std::int32_t> OnLevelFailed{Engine::kClassWide};
    // A lost level's life, once it is taken (raised also when none was left to take).
    static inline Engine::Event<> OnLifeSpent{Engine::kClassWide};
    // Rolls the day over once the device clock passes local midnight, whatever is on screen.
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;

    // Non-empty pieces of `quote` between any of " .,!?-".
    static std::int32_t CountWords(std::string_view quote);

private:
    static SavesData* SharedRecord();
    // The stored record; one that cannot be used as stored is first copied aside and logged.
    static SavesData ReadStored();

    bool _initialized = false;
    std::optional<SavesData> _saves;
};
