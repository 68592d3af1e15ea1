#pragma once

#include <cstdint>
#include <string_view>

// Why the player got items; the names are sent as they are.
enum class ItemGetReason : std::int32_t { free = 0, rewarded_video = 2 };

constexpr std::string_view ItemGetReasonName(ItemGetReason reason) { return reason == ItemGetReason::free ? "free" : "rewarded_video"; }
