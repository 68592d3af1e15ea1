#pragma once

#include "game/analytics/core/Decimal.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>

namespace Quorvane::Ads::Applovin::Models {

// The paid impressions not yet reported as one revenue event: how many, and
// their revenue in US dollars.
struct RoasCacheStorage {
    std::int32_t EventsCount = 0;
    Quorvane::Core::Platform::Analytics::Decimal RevenueValue;
};

// The revenue is stored as a JSON number with its own digits.
void to_json(nlohmann::ordered_json& json, const RoasCacheStorage& storage);
void from_json(const nlohmann::json& json, RoasCacheStorage& storage);

} // namespace Quorvane::Ads::Applovin::Models
