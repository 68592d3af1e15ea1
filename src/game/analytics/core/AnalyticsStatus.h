#pragma once

#include <cstdint>

namespace Quorvane::Core::Platform::Analytics {

// The player's data-sharing choice. Enabled and Awaiting let events through.
enum class AnalyticsStatus : std::int32_t { Enabled = 0, Disabled = 1, Awaiting = 2 };

} // namespace Quorvane::Core::Platform::Analytics
