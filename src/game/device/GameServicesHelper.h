#pragma once

#include "engine/Event.h"
#include "game/core/Singleton.h"

#include <cstdint>
#include <string>

// The shape of a platform game service (sign-in, boards, achievements) for a
// later binding to one. None is bound: nobody is ever signed in, nothing is
// sent and no view opens.
class GameServicesHelper : public Singleton<GameServicesHelper> {
public:
    static inline Engine::Event<> OnGameServiceAuthenticated{Engine::kClassWide};
    static inline Engine::Event<> OnGameServiceViewOpened{Engine::kClassWide};
    static inline Engine::Event<> OnGameServiceViewClosed{Engine::kClassWide};

    // Once.
    void Initialize() { _initialized = true; }
    bool initialized() const { return _initialized; }
    bool isAuthenticated() const { return false; }
    // The service's answer to a sign-in, whatever it was.
    void OnAuthenticate(bool success, const std::string& errorString);

    void ReportScore(const std::string& boardId, std::int64_t scoreValue);
    void ReportAchievementProgress(const std::string& achievementId, double achievementProgress);
    // Whether a view was shown.
    bool ShowLeaderboard() { return false; }
    bool ShowAchievements() { return false; }
    bool viewOpened() const { return _viewOpened; }

    void OnApplicationFocus(bool hasFocus) override;

private:
    bool _initialized = false;
    bool _viewOpened = false;
};
