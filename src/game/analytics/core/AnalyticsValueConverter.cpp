/*
 * Turns analytics parameters into the three shapes the back-ends send: Firebase parameters, name
 * and text pairs, and ordered JSON. The overloads for a whole parameter set walk it in order and
 * hand each value to the single-value method of the same shape. For Firebase and JSON that method
 * switches on the value's kind and reads it with As for the matching C++ type, so kind and type
 * must agree; text needs only a check for no value. Nothing is kept between calls.
 */
#include "game/analytics/core/AnalyticsValueConverter.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace Quorvane::Core::Platform::Analytics {

namespace {

using Kind = AnalyticsValue::Kind;
constexpr const char* kNull = "NULL";

// Widens the four integer kinds to one signed type. The default branch reads an Int64, so callers
// must already know that the value is one of the four.
std::int64_t Integer(const AnalyticsValue& value)
{
    switch (value.kind()) {
    case Kind::Byte: return *value.As<std::uint8_t>();
    case Kind::Int16: return *value.As<std::int16_t>();
    case Kind::Int32: return *value.As<std::int32_t>();
    default: return *value.As<std::int64_t>();
    }
}

} // namespace

::Platform::IFirebaseAnalytics::Parameter AnalyticsValueConverter::ToFirebaseParameter(const std::string& name, const AnalyticsValue& value)
{
    switch (value.kind()) {
    case Kind::Int64:
    case Kind::Int32:
    case Kind::Int16:
    case Kind::Byte: return {name, Integer(value)};
    case Kind::Double: return {name, *value.As<double>()};
    case Kind::Single: return {name, static_cast<double>(*value.As<float>())};
    case Kind::Decimal: return {name, value.As<Decimal>()->ToDouble()};
    case Kind::None: return {name, std::string(kNull)};
    // Booleans, text and UInt32 end here as text; in ToJson a UInt32 stays a number.
    default: return {name, value.ToString()};
    }
}

std::vector<::Platform::IFirebaseAnalytics::Parameter> AnalyticsValueConverter::ToFirebaseParameters(const AnalyticsParameters& parameters)
{
    std::vector<::Platform::IFirebaseAnalytics::Parameter> converted;
    converted.reserve(parameters.size());
    for (const auto& [name, value] : parameters)
        converted.push_back(ToFirebaseParameter(name, value));
    return converted;
}

std::string AnalyticsValueConverter::ToText(const AnalyticsValue& value) { return value.IsNone() ? kNull : value.ToString(); }

::Platform::TextMap AnalyticsValueConverter::ToText(const AnalyticsParameters& parameters)
{
    ::Platform::TextMap texts;
    texts.reserve(parameters.size());
    for (const auto& [name, value] : parameters)
        texts.emplace_back(name, ToText(value));
    return texts;
}

nlohmann::ordered_json AnalyticsValueConverter::ToJson(const AnalyticsValue& value)
{
    switch (value.kind()) {
    case Kind::None: return nullptr;
    case Kind::Boolean: return *value.As<bool>();
    case Kind::Byte:
    case Kind::Int16:
    case Kind::Int32:
    case Kind::Int64: return Integer(value);
    case Kind::UInt32: return *value.As<std::uint32_t>();
    case Kind::Double: return *value.As<double>();
    // The float's own digits, not the double nearest to it ("0.1", not 0.10000000149011612).
    case Kind::Single: {
        const std::string digits = AnalyticsValue::InvariantText(*value.As<float>());
        double wide = 0;
        // Parsing the short text as a double gives the value that prints back as 0.1; if parsing
        // failed, wide would stay 0.
        std::from_chars(digits.data(), digits.data() + digits.size(), wide);
        return wide;
    }
    case Kind::Decimal: return value.As<Decimal>()->ToDouble();
    case Kind::Text: return *value.As<std::string>();
    }
    return nullptr;
}

nlohmann::ordered_json AnalyticsValueConverter::ToJson(const AnalyticsParameters& parameters)
{
    // Starting from an explicit object makes an empty parameter set come out as {} instead of
    // null.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [name, value] : parameters)
        object[name] = ToJson(value);
    return object;
}

} // namespace Quorvane::Core::Platform::Analytics
