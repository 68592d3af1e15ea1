/*
 * Logs sign-in results, scores and achievement progress, and raises the class-wide events for an
 * answered sign-in and a closed view. Scores and progress go no further than the log.
 */
#include "game/device/GameServicesHelper.h"

#include "game/ui/log/Log.h"

void GameServicesHelper::OnAuthenticate(bool success, const std::string& errorString)
{
    Log::Yellow("[GameServicesHelper] Authenticated: " + std::string(success ? "yes" : "no, " + errorString));
    // Raised after a failed sign-in too; the event carries no result.
    OnGameServiceAuthenticated.Raise();
}

void GameServicesHelper::ReportScore(const std::string& boardId, std::int64_t scoreValue)
{
    Log::Yellow("[GameServicesHelper] Score " + std::to_string(scoreValue) + " for " + boardId);
}

void GameServicesHelper::ReportAchievementProgress(const std::string& achievementId, double achievementProgress)
{
    Log::Yellow("[GameServicesHelper] Achievement " + achievementId + " at " + std::to_string(achievementProgress));
}

void GameServicesHelper::OnApplicationFocus(bool hasFocus)
{
    if (!hasFocus || !_viewOpened)
        return;
    // Cleared before the event, so the next focus gain raises nothing.
    _viewOpened = false;
    OnGameServiceViewClosed.Raise();
}
