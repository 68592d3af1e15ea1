#pragma once

#include <cstdint>
#include <string_view>

namespace Quorvane::Core::Platform::Analytics {

// The services an event is addressed to; each back-end takes the events whose
// set holds its own flag.
enum class AnalyticsType : std::int32_t {
    Facebook = 1,
    Firebase = 4,
    Appsflyer = 8,
    Inhouse = 16,
    ByteBrew = 32,
    Default = 48, // Inhouse | ByteBrew
    All = 60,     // every service but Facebook
};

constexpr AnalyticsType operator|(AnalyticsType a, AnalyticsType b)
{
    return static_cast<AnalyticsType>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

// True when every flag of `flags` is in `set`.
constexpr bool HasAll(AnalyticsType set, AnalyticsType flags)
{
    return (static_cast<std::int32_t>(set) & static_cast<std::int32_t>(flags)) == static_cast<std::int32_t>(flags);
}

// A back-end's own flag in lower case ("firebase"); empty for sets.
constexpr std::string_view LowerCaseName(AnalyticsType type)
{
    switch (type) {
    case AnalyticsType::Facebook: return "facebook";
    case AnalyticsType::Firebase: return "firebase";
    case AnalyticsType::Appsflyer: return "appsflyer";
    case AnalyticsType::Inhouse: return "inhouse";
    case AnalyticsType::ByteBrew: return "bytebrew";
    default: return "";
    }
}

} // namespace Quorvane::Core::Platform::Analytics
