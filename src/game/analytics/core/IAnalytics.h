#pragma once

#include "game/analytics/core/AnalyticsEvent.h"
#include "game/analytics/core/AnalyticsType.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Quorvane::Core::Platform::Interfaces {

// The one road out for analytics events: an event, the services it is for,
// and whether the default parameters go with it.
class IAnalytics {
public:
    using AnalyticsEvent = Analytics::AnalyticsEvent;
    using AnalyticsParameters = Analytics::AnalyticsParameters;
    using AnalyticsType = Analytics::AnalyticsType;
    // Takes the defaults gathered so far (none: start anew) and returns them with its own.
    using ParametersFillerFunction = std::function<AnalyticsParameters(std::optional<AnalyticsParameters>)>;

    virtual ~IAnalytics() = default;

    // The default-parameter fillers, run in order for an event sent with defaults.
    virtual std::vector<ParametersFillerFunction>& ParametersFiller() = 0;
    // `parameters` may be null: none.
    virtual void CustomEvent(const std::string& eventName, const AnalyticsParameters* parameters, AnalyticsType analyticsType,
                             bool trackDefaultParams) = 0;
    virtual void CustomEvent(AnalyticsEvent analyticsEvent, AnalyticsType analyticsType, bool trackDefaultParams) = 0;
};

} // namespace Quorvane::Core::Platform::Interfaces
