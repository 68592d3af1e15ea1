#pragma once

#include <cstdint>
#include <string_view>

// Why the player spent items; the names are sent as they are.
enum class ItemSpendReason : std::int32_t { loose_level = 0, use_hint = 1 };

constexpr std::string_view ItemSpendReasonName(ItemSpendReason reason) { return reason == ItemSpendReason::loose_level ? "loose_level" : "use_hint"; }
