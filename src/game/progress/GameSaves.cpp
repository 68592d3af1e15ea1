/*
 * Applies the rules of the player's saved progress: lives regained by the clock, hints, the day's
 * levels turned into IQ points, and avatar unlocking. Validate brings a record up to date by
 * repairing unset fields, then catching up on lives and the day. Changes to hints, daily progress
 * and the avatar are announced through class-wide events, raised after the fields are set. Sums
 * are made in 64 bits or through Int32Math before they go back into 32-bit fields.
 */
#include "game/progress/GameSaves.h"

#include "game/progress/AvatarsData.h"
#include "game/progress/GameConstants.h"
#include "game/progress/TimeManager.h"

#include "game/progress/Int32Math.h"

#include <algorithm>

std::string GameSaves::currentLevel() const { return std::to_string(std::int64_t(levelIndex) + 1); }

std::int32_t GameSaves::DailyIqPoints() const
{
    const std::int32_t levelsToNextIq = GameConstants::Instance().levelsToNextIq();
    return levelsToNextIq > 0 ? dailyLevels / levelsToNextIq : 0;
}

std::int32_t GameSaves::userIqLevel() const
{
    // The day's points count at once, before they are banked in userIqIncrement.
    return Int32Math::Clamp(std::int64_t(GameConstants::Instance().iqStartValue()) + userIqIncrement + DailyIqPoints());
}

bool GameSaves::newDayStarted() const { return dayTimestamp < TimeManager::Days(); }

std::int32_t GameSaves::timeToNextLive() const
{
    return Int32Math::Clamp(std::int64_t(GameConstants::Instance().liveAddCooldown()) + liveAddTimestamp - TimeManager::UnixUtcNow());
}

void GameSaves::Validate()
{
    // Zero means not set yet.
    if (lastUserIQLevel == 0)
        lastUserIQLevel = GameConstants::Instance().iqStartValue();
    if (!IsAvatarUnlocked(userAvatarId))
        userAvatarId = AvatarsData::Instance().defaultAvatarId();
    UpdateLivesCount();
    RollOverDay();
}

bool GameSaves::RollOverDay()
{
    const std::int32_t today = TimeManager::Days();
    // A clock set back to an earlier day changes nothing, so a day is not started twice.
    if (dayTimestamp >= today)
        return false;
    dayTimestamp = today;
    // Bank the points before clearing dailyLevels, which they are computed from. The IQ level is
    // the same before and after.
    userIqIncrement = Int32Math::Add(userIqIncrement, DailyIqPoints());
    dailyLevels = 0;
    freeHintsClaimed = false;
    // Whatever shows the day's progress starts the new day with it.
    OnDailyProgressChanged.Raise();
    return true;
}

void GameSaves::IncrementTutorialStep()
{
    tutorialState = static_cast<TutorialState>(Int32Math::Add(static_cast<std::int32_t>(tutorialState), 1));
}

void GameSaves::UpdateLivesCount()
{
    const GameConstants& constants = GameConstants::Instance();
    const std::int32_t now = TimeManager::UnixUtcNow();
    // First run: lives start full and the regeneration period starts now, with no refill event.
    if (liveAddTimestamp == 0) {
        livesCount = constants.livesCountMax();
        liveAddTimestamp = now;
        return;
    }
    const std::int64_t cooldown = constants.liveAddCooldown();
    const std::int64_t elapsed = std::int64_t(now) - liveAddTimestamp;
    // A clock set back (negative elapsed) adds nothing; a bad authored cooldown is reported at start-up.
    if (cooldown <= 0 || elapsed < cooldown)
        return;
    // Whole periods at once rather than one loop turn per period: a save untouched for years stays cheap.
    const std::int64_t periods = elapsed / cooldown;
    // Advance by whole periods, not to now, so the started one keeps its progress: with a cooldown
    // of 1800, 4000 elapsed seconds make 2 periods and leave 400 running. This also happens at
    // full lives, so idle time isn't saved up.
    liveAddTimestamp = Int32Math::Clamp(liveAddTimestamp + periods * cooldown);
    if (livesCount >= constants.livesCountMax())
        return;
    const std::int32_t before = livesCount;
    livesCount = Int32Math::Clamp(std::min<std::int64_t>(constants.livesCountMax(), std::int64_t(livesCount) + periods));
    // Reports the lives really added: 2 periods at 4 of 5 lives give 1.
    OnLivesRefilled.Raise(livesCount - before);
}

bool GameSaves::IncrementHints(std::int32_t value)
{
    const std::int64_t result = std::int64_t(hintsCount) + value;
    // A spend larger than the balance is refused whole, leaving the count untouched and raising
    // nothing.
    if (result < 0 || !Int32Math::Fits(result))
        return false;
    hintsCount = static_cast<std::int32_t>(result);
    OnHintsCountChanged.Raise();
    return true;
}

bool GameSaves::IncrementLives(std::int32_t value)
{
    const std::int64_t result = std::int64_t(livesCount) + value;
    if (result < 0 || !Int32Math::Fits(result))
        return false;
    const std::int32_t cap = GameConstants::Instance().livesCountMax();
    // Dropping from full to below the cap starts a fresh period, so the lost life takes a full
    // cooldown. Below the cap already, the running period goes on. Additions here may exceed the
    // cap.
    if (livesCount >= cap && result < cap)
        liveAddTimestamp = TimeManager::UnixUtcNow();
    livesCount = static_cast<std::int32_t>(result);
    OnLivesCountChanged.Raise();
    return true;
}

void GameSaves::IncrementDailyLevels()
{
    // A level finished after midnight counts for the new day.
    RollOverDay();
    dailyLevels = Int32Math::Add(dailyLevels, 1);
    dailyLevelsIncrement = Int32Math::Add(dailyLevelsIncrement, 1);
    OnDailyProgressChanged.Raise();
}

void GameSaves::RedeemDailyLevels()
{
    // As in RollOverDay, bank before clearing; here dailyLevelsIncrement is reset too.
    userIqIncrement = Int32Math::Add(userIqIncrement, DailyIqPoints());
    dailyLevels = 0;
    dailyLevelsIncrement = 0;
    OnDailyProgressChanged.Raise();
}

void GameSaves::SetAvatar(const std::string& avatarId)
{
    if (!IsAvatarUnlocked(avatarId))
        return;
    userAvatarId = avatarId;
    OnAvatarChanged.Raise();
}

bool GameSaves::IsAvatarUnlocked(std::string_view avatarId) const
{
    const AvatarInfo* info = AvatarsData::Instance().AvatarInfoWithId(avatarId);
    if (!info)
        return false;
    switch (info->type) {
    case AvatarType::Unlocked: return true;
    // With an unlockValue of 3, a stored count of 2 is still locked and 3 unlocks.
    case AvatarType::VideoLocked: return GetAvatarValue(avatarId) >= info->unlockValue;
    case AvatarType::IqLocked: return userIqLevel() >= info->unlockValue;
    }
    return false;
}

std::int32_t GameSaves::GetAvatarValue(std::string_view avatarId) const
{
    if (avatarId.empty())
        return 0;
    const auto found = std::find_if(avatarsStates.begin(), avatarsStates.end(), [avatarId](const AvatarState& state) { return state.id == avatarId; });
    return found == avatarsStates.end() ? 0 : found->value;
}

std::int32_t GameSaves::IncreaseAvatarValue(const std::string& avatarId)
{
    if (avatarId.empty())
        return 0;
    const auto found = std::find_if(avatarsStates.begin(), avatarsStates.end(), [&avatarId](const AvatarState& state) { return state.id == avatarId; });
    // An avatar gets its entry on its first increase, which is why GetAvatarValue reads a missing
    // one as 0.
    if (found == avatarsStates.end()) {
        avatarsStates.emplace_back(avatarId, 1);
        return 1;
    }
    found->value = Int32Math::Add(found->value, 1);
    return found->value;
}
