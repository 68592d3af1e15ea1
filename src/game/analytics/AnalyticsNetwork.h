#pragma once

#include <cstdint>

// Where a game event goes: QorAnalytics sends it through the analytics core;
// Undefined only notes it in the development trace.
enum class AnalyticsNetwork : std::int32_t { Undefined = 0, QorAnalytics = 128 };

constexpr bool HasNetwork(AnalyticsNetwork set, AnalyticsNetwork network)
{
    return (static_cast<std::int32_t>(set) & static_cast<std::int32_t>(network)) != 0;
}
