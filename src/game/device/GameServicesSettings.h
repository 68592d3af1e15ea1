/*
 * Holds the game service's ids as read from JSON and lends them out by const reference, so a
 * caller's reference lasts only as long as this object.
 */
#pragma once

#include "game/core/ScriptableSingleton.h"
#include "game/device/AchievementData.h"
#include "game/device/GameServiceID.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// The game service's ids: the app, the client, the boards and the achievements.
class GameServicesSettings : public ScriptableSingleton<GameServicesSettings> {
public:
    const std::string& androidAppId() const { return _appId; }
    const std::string& androidClientId() const { return _clientId; }
    const std::vector<GameServiceID>& leaderboards() const { return _leaderboards; }
    const std::vector<AchievementData>& achievements() const { return _achievements; }

    // The member names are the JSON keys, so renaming one loses its stored value; a missing key
    // leaves an empty string or list.
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(GameServicesSettings, _appId, _clientId, _leaderboards, _achievements)

private:
    std::string _appId;
    std::string _clientId;
    std::vector<GameServiceID> _leaderboards;
    std::vector<AchievementData> _achievements;
};
