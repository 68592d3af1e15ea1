#pragma once

#include <cstdint>
#include <string_view>

// The kinds of items the player gets and spends; the names are sent as they are.
enum class ItemType : std::int32_t { hint = 0, life = 1 };

constexpr std::string_view ItemTypeName(ItemType type) { return type == ItemType::hint ? "hint" : "life"; }
