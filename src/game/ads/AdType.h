#pragma once

#include <cstdint>

namespace Quorvane::Core::Ads {

// The kind of full-screen advert a cooldown belongs to.
enum class AdType : std::int32_t { Inter = 0, Reward = 1 };

} // namespace Quorvane::Core::Ads
