/*
 * Lets advert code report revenue through an abstract type: network, amount and currency, with
 * extra parameters passed by pointer rather than by reference.
 */
#pragma once

#include "game/analytics/core/AnalyticsParameters.h"

#include <string>

namespace Quorvane::Core::Ads {

// Told about every paid advert impression.
class IAdRevenueLogger {
public:
    virtual ~IAdRevenueLogger() = default;
    virtual void LogAdRevenue(const std::string& monetizationNetworkName, double revenue, const std::string& currency,
                              const Platform::Analytics::AnalyticsParameters* additionalParams) = 0;
};

} // namespace Quorvane::Core::Ads
