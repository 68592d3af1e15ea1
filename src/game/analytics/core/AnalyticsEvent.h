#pragma once

#include "game/analytics/core/AnalyticsParameters.h"

#include <string>

namespace Quorvane::Core::Platform::Analytics {

// One analytics event: a name and its parameters.
class AnalyticsEvent {
public:
    explicit AnalyticsEvent(std::string name) : m_name(std::move(name)) {}

    const std::string& Name() const { return m_name; }
    const AnalyticsParameters& Parameters() const { return m_parameters; }

    // A name already present is the caller's mistake: it is logged and the
    // first value kept.
    AnalyticsEvent& AddParameter(std::string parameterName, AnalyticsValue value);

    // `ad_impression ("currency": "USD", "value": "0.5")`: the name, then each
    // pair quoted, in order.
    std::string ToString() const;

    bool operator==(const AnalyticsEvent&) const = default;

private:
    std::string m_name;
    AnalyticsParameters m_parameters;
};

} // namespace Quorvane::Core::Platform::Analytics
