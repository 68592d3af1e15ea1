#pragma once

#include "game/analytics/AnalyticsNetwork.h"
#include "game/analytics/core/AnalyticsParameters.h"

#include <optional>
#include <string>

// A game event reported before the analytics were started, replayed then.
struct EventInfo {
    AnalyticsNetwork network = AnalyticsNetwork::Undefined;
    std::string eventName;
    std::optional<Quorvane::Core::Platform::Analytics::AnalyticsParameters> parameters;
    // Carried, never sent.
    float value = 0.0f;
};
