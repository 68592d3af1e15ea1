/*
 * Zeroes the pending count and revenue together, then saves the result.
 */
#include "game/ads/applovin/models/RoasCacheModel.h"

namespace Quorvane::Ads::Applovin::Models {

void RoasCacheModel::Clear()
{
    Data.EventsCount = 0;
    Data.RevenueValue = {};
    Save();
}

} // namespace Quorvane::Ads::Applovin::Models
