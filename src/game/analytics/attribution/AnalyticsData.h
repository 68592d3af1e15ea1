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

    // Every stored field by name, in the stored order: one list for reading and writing.
    template <class Record, class Visit> static void ForEachField(Record& record, Visit&& visit)
    {
        visit("m_firstLaunch", record.m_firstLaunch);
        visit("m_lastLaunch", record.m_lastLaunch);
        visit("m_sessionsCount", record.m_sessionsCount);
        visit("m_sessionStartTime", record.m_sessionStartTime);
        visit("m_gameStartTime", record.m_gameStartTime);
        visit("m_rewardVideoWatchCount", record.m_rewardVideoWatchCount);
        visit("m_loggedRewardVideoWatchCount", record.m_loggedRewardVideoWatchCount);
        visit("m_loggedSet_level_finished", record.m_loggedSet_level_finished);
        visit("m_loggedSet_level_completed_N_d7", record.m_loggedSet_level_completed_N_d7);
    }
};

// The record is read member by member by AnalyticsModel, which knows what an unreadable one becomes.
inline void to_json(nlohmann::ordered_json& json, const AnalyticsData& data)
{
    json = nlohmann::ordered_json::object();
    AnalyticsData::ForEachField(data, [&json](const char* name, const auto& field) { json[name] = field; });
}

} // namespace Ads::Data
