#pragma once

#include "game/progress/SavesData.h"
#include "game/puzzle/GlyphicaLevel.h"

#include <optional>
#include <string>
#include <string_view>

// Owns the run's one SavesData: loads it at start-up, repairs it when the application comes
// back, writes it at fixed moments and carries out the two level outcomes. Every write ends
// with a flushed preference save, so progress survives the process being killed right after.
class SavesManager {
public:
    static constexpr const char* SAVE_DATA_KEY = "SaveData";
    // A stored text that cannot be read in full is copied under this prefix before anything replaces it.
    static constexpr const char* UNREADABLE_SAVE_KEY_PREFIX = "SaveData.unreadable.";

    bool initialized() const { return _initialized; }
    // None before Initialize.
    SettingsSaves* settingsSaves() { return _saves ? &_saves->settingsSaves : nullptr; }
    GameSaves* gameSaves() { return _saves ? &_saves->gameSaves : nullptr; }
    GameplaySaves* gameplaySaves() { return _saves ? &_saves->gameplaySaves : nullptr; }
    StatisticsSaves* statisticsSaves() { return _saves ? &_saves->statisticsSaves : nullptr; }
    const SavesData* saves() const { return _saves ? &*_saves : nullptr; }

    void Initialize();
    void ValidateSaves();
    // False before Initialize or when the store could not commit (the store logs why).
    bool SaveData();
    void ResetAllSaves();
    // The level's quotation is counted in words for the statistics.
    void CompleteLevel(const GlyphicaLevel& level);
    void LooseCurrentLevel();
    void OnApplicationFocus(bool hasFocus);

    // Non-empty pieces of `quote` between any of " .,!?-".
    static std::int32_t CountWords(std::string_view quote);

private:
    static SavesData ReadStored(const std::string& text);
    void StartBrandNewSave();

    bool _initialized = false;
    std::optional<SavesData> _saves;
};
