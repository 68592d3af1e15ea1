#pragma once

#include "game/ads/applovin/models/RoasCacheStorage.h"
#include "game/core/DataModel.h"

namespace Quorvane::Ads::Applovin::Models {

// The revenue cache, kept under "Quorvane.Ads.Applovin.Models.RoasCacheStorage".
class RoasCacheModel final : public Modules::Core::Scripts::Model::DataModel<RoasCacheStorage> {
public:
    // Empties the cache and saves it.
    void Clear();
};

} // namespace Quorvane::Ads::Applovin::Models
