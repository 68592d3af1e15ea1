#pragma once

#include "engine/Event.h"
#include "game/progress/AvatarState.h"
#include "game/puzzle/model/TutorialState.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Progress across levels: the tutorial, the level position, the economy (lives, hints),
// the day's progress towards the IQ level and the avatars. Nothing here writes to storage.
class GameSaves {
public:
    TutorialState tutorialState = TutorialState::Level1Step1Letter1;
    std::string userAvatarId;
    std::int32_t levelIndex = 0;
    std::int32_t hintsCount = 0;
    std::int32_t userIqIncrement = 0;
    std::int32_t dailyLevels = 0;
    std::int32_t dailyLevelsIncrement = 0;
    // Local day index to which dailyLevels belongs.
    std::int32_t dayTimestamp = 0;
    // Unix UTC seconds at which the running life-regeneration period started; 0 = never started.
    std::int32_t liveAddTimestamp = 0;
    std::int32_t livesCount = 0;
    bool freeHintsClaimed = false;
    // A level lost several times is listed several times.
    std::vector<std::string> failedLevels;
    std::vector<AvatarState> avatarsStates;
    std::int32_t attemptsNumber = 0;
    std::string lastLevelName;
    std::int32_t lastUserIQLevel = 0;
    bool freeReviveUsed = false;

    static inline Engine::Event<> OnHintsCountChanged{Engine::kClassWide};
    static inline Engine::Event<> OnLivesCountChanged{Engine::kClassWide};
    static inline Engine::Event<> OnDailyProgressChanged{Engine::kClassWide};
    static inline Engine::Event<> OnAvatarChanged{Engine::kClassWide};
    // The lives the clock gave back (UpdateLivesCount), for whoever reports them.
    static inline Engine::Event<std::int32_t> OnLivesRefilled{Engine::kClassWide};

    std::string currentLevel() const;
    std::int32_t userIqLevel() const;
    bool newDayStarted() const;
    // Seconds until the next life; 0 or negative when one is due.
    std::int32_t timeToNextLive() const;

    void Validate();
    // Past local midnight the day's progress starts again: its IQ points are kept, the
    // day's levels and free hints start over (the ring's increment is left to the ring).
    // True, with OnDailyProgressChanged, when it did.
    bool RollOverDay();
    void IncrementTutorialStep();
    void UpdateLivesCount();
    bool IncrementHints(std::int32_t value);
    bool IncrementLives(std::int32_t value);
    void IncrementDailyLevels();
    void RedeemDailyLevels();
    void SetAvatar(const std::string& avatarId);
    bool IsAvatarUnlocked(std::string_view avatarId) const;
    std::int32_t GetAvatarValue(std::string_view avatarId) const;
    std::int32_t IncreaseAvatarValue(const std::string& avatarId);

    bool operator==(const GameSaves&) const = default;

private:
    // dailyLevels / levelsToNextIq, 0 when the authored divisor is not positive.
    std::int32_t DailyIqPoints() const;
};
