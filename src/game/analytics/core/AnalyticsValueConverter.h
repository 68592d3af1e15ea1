#pragma once

#include "game/analytics/core/AnalyticsParameters.h"
#include "platform/IFirebaseAnalytics.h"
#include "platform/TextMap.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace Quorvane::Core::Platform::Analytics {

// How each back-end turns parameter values into what its SDK takes.
class AnalyticsValueConverter {
public:
    // Firebase: 64-, 32-, 16-bit integers and bytes as integers; doubles, floats
    // and decimals as floating point; no value as "NULL"; anything else as its text.
    static std::vector<::Platform::IFirebaseAnalytics::Parameter> ToFirebaseParameters(const AnalyticsParameters& parameters);
    // AppsFlyer and ByteBrew: every value as text, numbers in the invariant
    // form, no value as "NULL", anything else as its own text. (AppsFlyer takes
    // unsigned integers and decimals as their own text, ByteBrew in the invariant
    // form; here a value's own text is its invariant one, so both read the same.)
    static ::Platform::TextMap ToText(const AnalyticsParameters& parameters);
    // The in-house and Facebook clients take the map unchanged: its JSON form.
    static nlohmann::ordered_json ToJson(const AnalyticsParameters& parameters);
    static nlohmann::ordered_json ToJson(const AnalyticsValue& value);

    static ::Platform::IFirebaseAnalytics::Parameter ToFirebaseParameter(const std::string& name, const AnalyticsValue& value);
    static std::string ToText(const AnalyticsValue& value);
};

} // namespace Quorvane::Core::Platform::Analytics
