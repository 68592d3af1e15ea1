#pragma once

#include "game/analytics/core/AnalyticsStatus.h"

namespace Quorvane::Core::Platform::Analytics {

class AnalyticsStatusExtension {
public:
    // Data may be shared: Enabled or Awaiting.
    static constexpr bool IsEnabled(AnalyticsStatus status) { return status == AnalyticsStatus::Enabled || status == AnalyticsStatus::Awaiting; }
};

} // namespace Quorvane::Core::Platform::Analytics
