#pragma once

#include <cstdint>

namespace Quorvane::Core::Ads {

// Why the rewarded guard refuses a request.
enum class CantShowReason : std::int32_t { None = 0, UnderShowing = 1, NotAvailable = 2, Timer = 3 };

} // namespace Quorvane::Core::Ads
