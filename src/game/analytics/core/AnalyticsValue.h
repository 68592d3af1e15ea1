#pragma once

#include "game/analytics/core/Decimal.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace Quorvane::Core::Platform::Analytics {

// One parameter value of an event, keeping its exact type: each back-end
// turns the types into what its SDK takes (AnalyticsValueConverter).
class AnalyticsValue {
public:
    enum class Kind { None, Boolean, Byte, Int16, Int32, UInt32, Int64, Single, Double, Decimal, Text };

    AnalyticsValue() = default; // no value
    AnalyticsValue(std::nullptr_t) {}
    AnalyticsValue(bool value) : _value(value) {}
    AnalyticsValue(std::uint8_t value) : _value(value) {}
    AnalyticsValue(std::int16_t value) : _value(value) {}
    AnalyticsValue(std::int32_t value) : _value(value) {}
    AnalyticsValue(std::uint32_t value) : _value(value) {}
    AnalyticsValue(std::int64_t value) : _value(value) {}
    AnalyticsValue(float value) : _value(value) {}
    AnalyticsValue(double value) : _value(value) {}
    AnalyticsValue(Decimal value) : _value(std::move(value)) {}
    AnalyticsValue(std::string value) : _value(std::move(value)) {}
    AnalyticsValue(const char* value) : _value(std::string(value ? value : "")) {}
    AnalyticsValue(std::string_view value) : _value(std::string(value)) {}

    Kind kind() const { return static_cast<Kind>(_value.index()); }
    bool IsNone() const { return kind() == Kind::None; }
    template <class T> const T* As() const { return std::get_if<T>(&_value); }

    // The value's own text: "True"/"False", numbers in the invariant form, the
    // decimal's digits, the text itself; empty for no value.
    std::string ToString() const;

    // Numbers as the invariant culture's general format writes them: the
    // shortest digits that read back the same value, in plain notation unless
    // the point would sit more than max(digits, 15) places right (7 for a
    // float) of the first digit or more than 3 zeros left of it: "0.1",
    // "123456789012345", "1E+15", "1E-05", "-0", "NaN", "Infinity".
    static std::string InvariantText(double value);
    static std::string InvariantText(float value);

    bool operator==(const AnalyticsValue&) const = default;

private:
    // In the order of Kind.
    std::variant<std::monostate, bool, std::uint8_t, std::int16_t, std::int32_t, std::uint32_t, std::int64_t, float, double, Decimal, std::string> _value;
};

} // namespace Quorvane::Core::Platform::Analytics
