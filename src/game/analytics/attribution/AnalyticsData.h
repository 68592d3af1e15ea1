#pragma once

#include "game/analytics/attribution/RoundTripDateTime.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace Ads::Data {

// What the analytics keep across runs: when the game was first started, the
// sessions, the rewarded videos watched, and the milestones already reported
// (so each is reported once per installation). Stored under these field names.
class AnalyticsData {
public:
    RoundTripDateTime m_firstLaunch;
    RoundTripDateTime m_lastLaunch;
    std::int32_t m_sessionsCount = 0;
    RoundTripDateTime m_sessionStartTime;
    RoundTripDateTime m_gameStartTime;
    std::int32_t m_rewardVideoWatchCount = 0;
    std::int32_t m_loggedRewardVideoWatchCount = 0;
    std::int32_t m_loggedSet_level_finished = 0;
    std::int32_t m_loggedSet_level_completed_N_d7 = 0;

    bool operator==(const AnalyticsData&) const = default;

    // One list for reading and writing.
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(AnalyticsData, m_firstLaunch, m_lastLaunch, m_sessionsCount, m_sessionStartTime, m_gameStartTime,
                                                m_rewardVideoWatchCount, m_loggedRewardVideoWatchCount, m_loggedSet_level_finished,
                                                m_loggedSet_level_completed_N_d7)
};

} // namespace Ads::Data
