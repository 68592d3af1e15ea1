#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Quorvane::Core::Ads {

// Where the banner sits (the ad core's; the game has one of its own).
enum class BannerPosition : std::int32_t { Top = 1, Bottom = 2 };

// The members by name, for remote values.
inline std::vector<std::pair<std::string, BannerPosition>> BannerPositionMembers()
{
    return {{"Top", BannerPosition::Top}, {"Bottom", BannerPosition::Bottom}};
}

} // namespace Quorvane::Core::Ads
