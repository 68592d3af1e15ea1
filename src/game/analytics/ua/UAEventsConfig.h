/*
 * Holds the milestone lists as JSON-loadable settings with built-in defaults; UAEventsController
 * reads them through the getters to decide which milestone events to send.
 */
#pragma once

#include "game/core/ScriptableSingleton.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <vector>

namespace Ads::Data {

// The milestones the user-acquisition events report, each an ascending list.
class UAEventsConfig : public ScriptableSingleton<UAEventsConfig> {
public:
    const std::vector<std::int32_t>& AdImpressionRewardedValues() const { return ad_impression_rewarded_values; }
    const std::vector<std::int32_t>& EndLevelSetsFor_level_n_finished() const { return endLevelSetsFor_level_n_finished; }
    const std::vector<std::int32_t>& EndLevelSetsFor_level_completed_n_d7() const { return endLevelSetsFor_level_completed_n_d7; }

    std::vector<std::int32_t> ad_impression_rewarded_values{5, 10};
    std::vector<std::int32_t> endLevelSetsFor_level_n_finished{10, 14, 20, 30, 60};
    std::vector<std::int32_t> endLevelSetsFor_level_completed_n_d7{20, 30, 60};

    // The member names are the JSON keys, so renaming a member changes what is read. A key absent
    // from the JSON takes the default list above; one that is present replaces the whole list.
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(UAEventsConfig, ad_impression_rewarded_values, endLevelSetsFor_level_n_finished,
                                                endLevelSetsFor_level_completed_n_d7)
};

} // namespace Ads::Data
