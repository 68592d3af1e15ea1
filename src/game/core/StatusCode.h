#pragma once

#include <cstdint>

// The result of a request that can fail for the player (a rewarded video, say);
// the screen manager turns the failures into alerts.
enum class StatusCode : std::int32_t {
    Success = 0,
    Canceled = 1,
    NoInternet = 2,
    NotInitialized = 3,
    NotAvailable = 4,
    UndefinedError = 5,
};
